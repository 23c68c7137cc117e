# Files of this subsystem are listed here.
