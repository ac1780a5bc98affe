-- --keep-going: every non-zero code is reported in place and the next statement runs;
-- the run still ends with status 1, as make -k does.
obj = new(xtra "Pellumor")
put deleteMem(obj, 1, 999)
put "between the two"
put deleteMem(obj, 1, 998)
put "after both"
