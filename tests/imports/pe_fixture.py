"""A minimal PE file for the tests of the header step and of the header
check: a DOS header pointing at the PE signature, the file header, an
optional header with its 16 data directories, and a body whose words carry
out of 16 bits when summed. No sections: neither the step nor the check
reads any. And one with a resource section holding a manifest, for the
manifest check."""

import struct

MACHINE = {False: 0x014C, True: 0x8664}  # i386, AMD64
PE_OFFSET = 0x80
CHARACTERISTICS_AT = PE_OFFSET + 4 + 18
CHECKSUM_AT = PE_OFFSET + 24 + 64


def synthetic_pe(plus=False, characteristics=0x0102, checksum=0x12345678, odd=False, certificate=None):
    """plus: PE32+ (x86_64) instead of PE32; odd: one byte more, so that the
    checksum pads the last word; certificate: bytes appended as the
    certificate table that signing adds, and named in its directory."""
    optional_size = 240 if plus else 224
    dos = bytearray(PE_OFFSET)
    dos[:2] = b'MZ'
    struct.pack_into('<I', dos, 0x3C, PE_OFFSET)
    coff = struct.pack('<HHIIIHH', MACHINE[plus], 0, 0x5F000000, 0, 0, optional_size, characteristics)
    optional = bytearray(optional_size)
    struct.pack_into('<H', optional, 0, 0x20B if plus else 0x10B)
    struct.pack_into('<I', optional, 64, checksum)
    struct.pack_into('<I', optional, 108 if plus else 92, 16)  # NumberOfRvaAndSizes
    body = bytes(range(256)) * 4 + b'\xff' * 301 + (b'\x5a' if odd else b'')
    image = bytearray(dos + b'PE\0\0' + coff + optional + body)
    if certificate is not None:
        image += bytes(-len(image) % 8)  # the table starts on 8 bytes
        security = PE_OFFSET + 24 + (144 if plus else 128)
        struct.pack_into('<II', image, security, len(image), len(certificate))
        image += certificate
    return bytes(image)


def pe_with_manifest(manifest, resource_type=24):
    """A PE32 file with one section, .rsrc, whose resource tree holds
    manifest as resource 1 of resource_type, language 1033."""
    rva = 0x1000
    tree = bytearray()
    tree += struct.pack('<IIHHHH', 0, 0, 0, 0, 0, 1) + struct.pack('<II', resource_type, 0x80000000 | 24)
    tree += struct.pack('<IIHHHH', 0, 0, 0, 0, 0, 1) + struct.pack('<II', 1, 0x80000000 | 48)
    tree += struct.pack('<IIHHHH', 0, 0, 0, 0, 0, 1) + struct.pack('<II', 1033, 72)
    tree += struct.pack('<IIII', rva + 88, len(manifest), 0, 0)
    tree += manifest
    optional_size = 224
    dos = bytearray(PE_OFFSET)
    dos[:2] = b'MZ'
    struct.pack_into('<I', dos, 0x3C, PE_OFFSET)
    coff = struct.pack('<HHIIIHH', MACHINE[False], 1, 0x5F000000, 0, 0, optional_size, 0x0F0E)
    optional = bytearray(optional_size)
    struct.pack_into('<H', optional, 0, 0x10B)
    struct.pack_into('<I', optional, 92, 16)  # NumberOfRvaAndSizes
    struct.pack_into('<II', optional, 96 + 2 * 8, rva, len(tree))  # the resource directory
    raw = 0x200
    section = struct.pack('<8sIIIIIIHHI', b'.rsrc', len(tree), rva, len(tree), raw, 0, 0, 0, 0, 0x40000040)
    headers = dos + b'PE\0\0' + coff + optional + section
    return bytes(headers + bytes(raw - len(headers)) + tree)
