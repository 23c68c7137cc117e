#!/usr/bin/python3
"""Writes the program's built-in MIB data: every object of the standard MIB modules that Debian ships
compiled for pysnmp, one line each, so that standard names work without Python at run time.

    mib_data.py OUTPUT

Line format (tab-separated, sorted by numeric OID, then module and name):

    module  name  oid  syntax  base  access  kind

syntax is the type as the MIB writes it (a textual convention such as DisplayString, or the base type);
base is the SMI base type under it (INTEGER, Integer32, OCTET STRING, Counter32, ...); access is the
MAX-ACCESS word, "-" for nodes; kind is scalar, table, row, column or node. Lines starting with # are
comments.
"""
import os
import sys

from pysnmp.smi import builder

try:
    import pysnmp_mibs
    EXTRA_SOURCES = [os.path.dirname(pysnmp_mibs.__file__)]
except ImportError:
    EXTRA_SOURCES = []

# The SMI base types by the class name pysnmp gives them, in the words a MIB uses.
BASE_NAMES = {
    'Integer32': 'Integer32',
    'Integer': 'INTEGER',
    'OctetString': 'OCTET STRING',
    'ObjectIdentifier': 'OBJECT IDENTIFIER',
    'IpAddress': 'IpAddress',
    'Counter32': 'Counter32',
    'Gauge32': 'Gauge32',
    'Unsigned32': 'Unsigned32',
    'TimeTicks': 'TimeTicks',
    'Opaque': 'Opaque',
    'Counter64': 'Counter64',
    'Bits': 'BITS',
    'Null': 'NULL',
}

ACCESS_NAMES = {
    'readonly': 'read-only',
    'readwrite': 'read-write',
    'readcreate': 'read-create',
    'noaccess': 'not-accessible',
    'notifyonly': 'accessible-for-notify',
    'accessiblefornotify': 'accessible-for-notify',
}


def module_names(sources):
    names = set()
    for folder in sources:
        for entry in os.listdir(folder):
            stem, extension = os.path.splitext(entry)
            if extension in ('.py', '.pyc') and stem != '__init__':
                names.add(stem)
    return sorted(names)


def base_name(syntax):
    for cls in type(syntax).__mro__:
        if cls.__module__.startswith('pysnmp.proto.rfc1902') or cls.__module__.startswith('pyasn1.type.univ'):
            name = BASE_NAMES.get(cls.__name__)
            if name:
                return name
    return ''


def syntax_name(syntax, base):
    cls = type(syntax)
    # A textual convention keeps its own name; a plain type with named numbers is an enumeration.
    for klass in cls.__mro__:
        if klass.__name__ == 'TextualConvention':
            return cls.__name__
    if base in ('INTEGER', 'Integer32') and getattr(syntax, 'namedValues', None) and len(syntax.namedValues):
        return 'INTEGER'
    return base


def kind_of(symbol):
    names = [klass.__name__ for klass in type(symbol).__mro__]
    for kind, cls in (('column', 'MibTableColumn'), ('row', 'MibTableRow'), ('table', 'MibTable'),
                      ('scalar', 'MibScalar')):
        if cls in names:
            return kind
    if names[0] in ('MibIdentifier', 'ModuleIdentity', 'ObjectIdentity'):
        return 'node'
    return None


def main():
    if len(sys.argv) != 2:
        sys.stderr.write('usage: mib_data.py OUTPUT\n')
        return 2
    mib_builder = builder.MibBuilder()
    mib_builder.addMibSources(*[builder.DirMibSource(folder) for folder in EXTRA_SOURCES])
    sources = [os.path.join(os.path.dirname(builder.__file__), 'mibs')] + EXTRA_SOURCES
    for name in module_names(sources):
        try:
            mib_builder.loadModules(name)
        except Exception:  # a module that does not load is left out; the others still count
            continue
    lines = set()
    for module, symbols in mib_builder.mibSymbols.items():
        if module.startswith('PYSNMP-') or module.startswith('ASN1'):
            continue
        for name, symbol in symbols.items():
            # The compiled modules also hold their module identity under this second name, which
            # would otherwise name the module's root instead of its own name (ifMIB, snmpMIB, ...).
            if name == 'PYSNMP_MODULE_ID':
                continue
            kind = kind_of(symbol)
            if kind is None or not hasattr(symbol, 'getName'):
                continue
            oid = tuple(symbol.getName())
            if not oid:
                continue
            syntax = base = ''
            access = '-'
            if kind in ('scalar', 'column'):
                value = symbol.getSyntax()
                base = base_name(value)
                syntax = syntax_name(value, base) or base
                access = ACCESS_NAMES.get(symbol.getMaxAccess(), symbol.getMaxAccess())
            fields = (module, name, '.'.join(str(arc) for arc in oid), syntax or '-', base or '-', access, kind)
            if any('\t' in field or '\n' in field for field in fields):
                continue
            lines.add((oid, module, name, fields))
    with open(sys.argv[1] + '.tmp', 'w', encoding='utf-8', newline='\n') as out:
        out.write('# Built-in MIB objects: module name oid syntax base access kind\n')
        for _, _, _, fields in sorted(lines):
            out.write('\t'.join(fields) + '\n')
    os.replace(sys.argv[1] + '.tmp', sys.argv[1])
    return 0


if __name__ == '__main__':
    sys.exit(main())
