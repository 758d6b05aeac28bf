// STUB: the script engine fills this file.
