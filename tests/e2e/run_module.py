"""Runs one end-to-end test module for CTest. unittest exits with 0 when tests were skipped, and CTest
would count the module as passed; here a module with a skipped test exits with SKIPPED, which CTest
knows as the module's SKIP_RETURN_CODE, so that tests that could not run show as skipped."""
import os
import sys
import unittest

SKIPPED = 77


def main(module):
    sys.path.insert(0, os.getcwd())  # modules are named from the working folder, as `-m unittest` does
    suite = unittest.defaultTestLoader.loadTestsFromName(module)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # A skip in setUpClass skips the whole class without running a test.
    if result.skipped:
        for test, reason in result.skipped:
            print(f"{module}: SKIPPED {test}: {reason}", file=sys.stderr)
        return SKIPPED
    if result.testsRun == 0:
        print(f"{module}: no tests found", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
