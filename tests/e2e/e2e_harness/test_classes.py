"""Prints the test classes of the end-to-end modules named on the command line, one
"<module path> <class>" line each, as unittest would run them. CMake registers one CTest
entry per class (`python3 <module> <class>`), so a parallel run shares out the long ones."""

import importlib.util
import os
import sys
import unittest


def test_classes(path):
    # Loaded from its path: the Linux and Windows folders hold modules of the same names.
    path = os.path.abspath(path)
    sys.path.insert(0, os.path.dirname(path))
    name = os.path.splitext(os.path.basename(path))[0]
    found = importlib.util.spec_from_file_location(f"{name}_listed", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    names = {test.__class__.__name__ for group in suite for test in group}
    return sorted(names)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        for name in test_classes(path):
            print(path, name)
