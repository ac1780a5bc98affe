// The shared library is made of the module's static library whole; this unit only
// gives the library target a source of its own.
