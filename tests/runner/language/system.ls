-- The clock and the system: the date and the time in their forms (this test runs with
-- --seed, which fixes the clock at Saturday, March 4, 2000, 1:05:09 PM), the environment,
-- the runMode and the productVersion.
put the date && "|" && the short date && "|" && the abbr date && "|" && the abbrev date && "|" && the long date
put the time && "|" && the short time && "|" && the abbr time && "|" && the long time
put the environment
put the environment.platform && the environment[#runMode] && the runMode && the productVersion && the platform
-- The fixed clock counts no real time: the milliseconds move only with the virtual desktop's
-- pauses (a click's), and none came here.
repeat with i = 1 to 100000
end repeat
put the milliseconds && the ticks && the timer
