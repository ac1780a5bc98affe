"""The pieces of tools/compare-builds.py: the runs gathered and generated, and both builds run."""
