-- expect: not_supported.ls:3:5: "the colorDepth" is not supported
-- a global property no part of the language or the movie registers
put the colorDepth
