-- A parent script, given with --script: script "bird".
on new me, name
  put "new" && name && "with" && the_paramCount(me) && "arguments"
  return me
end

on walk me, steps
  return "walked" && steps
end

-- Reached only through instances; a movie handler of the same name is the script's own.
on the_paramCount me
  return "several"
end
