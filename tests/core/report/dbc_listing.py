#!/usr/bin/python3
"""Prints what canmatrix reads from a DBC file, one line per message and per signal, so that the tests
can compare it with what they wrote."""
import sys

import canmatrix.formats


def main(path):
    databases = canmatrix.formats.loadp(path)
    if len(databases) != 1:
        print("databases: %d" % len(databases))
        return 1
    database = next(iter(databases.values()))
    for frame in database.frames:
        print("BO %d %s %d %s" % (frame.arbitration_id.id | (0x80000000 if frame.arbitration_id.extended else 0),
                                 frame.name, frame.size, ",".join(frame.transmitters)))
        for signal in frame.signals:
            print(" SG %s %d %d %s %s" % (signal.name, signal.start_bit, signal.size, ",".join(signal.receivers),
                                          signal.comment))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
