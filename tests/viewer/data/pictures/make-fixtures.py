#!/usr/bin/env python3
# Writes the picture fixtures of this folder: a small emblem as a Windows metafile (lambang.wmf), as an
# enhanced metafile (lambang.emf), and an RTF regulation that carries both as a word processor writes them
# (lambang-word.rtf). Run once from this folder; the files are kept in the repository.
import struct


def wmf_record(function, params=b""):
    if len(params) % 2:
        params += b"\0"
    return struct.pack("<IH", 3 + len(params) // 2, function) + params


def words(*values):
    return struct.pack("<%dh" % len(values), *values)


def colorref(r, g, b):
    return bytes([r, g, b, 0])


def lambang_wmf():
    recs = []
    recs.append(wmf_record(0x0103, words(8)))                    # SETMAPMODE anisotropic
    recs.append(wmf_record(0x020B, words(0, 0)))                 # SETWINDOWORG y, x
    recs.append(wmf_record(0x020C, words(2000, 2000)))           # SETWINDOWEXT y, x
    recs.append(wmf_record(0x02FC, struct.pack("<H", 0) + colorref(255, 204, 0) + struct.pack("<H", 0)))  # 0 yellow
    recs.append(wmf_record(0x02FA, struct.pack("<Hhh", 0, 40, 0) + colorref(0, 0, 128)))                  # 1 navy pen
    recs.append(wmf_record(0x012D, struct.pack("<H", 0)))
    recs.append(wmf_record(0x012D, struct.pack("<H", 1)))
    recs.append(wmf_record(0x0418, words(1900, 1900, 100, 100)))  # ELLIPSE bottom, right, top, left
    recs.append(wmf_record(0x02FC, struct.pack("<H", 0) + colorref(200, 0, 0) + struct.pack("<H", 0)))    # 2 red
    recs.append(wmf_record(0x012D, struct.pack("<H", 2)))
    recs.append(wmf_record(0x041B, words(1200, 1300, 700, 700)))  # RECTANGLE
    recs.append(wmf_record(0x02FA, struct.pack("<Hhh", 0, 60, 0) + colorref(0, 0, 255)))                  # 3 blue pen
    recs.append(wmf_record(0x012D, struct.pack("<H", 3)))
    pts = [(400, 1500), (800, 1700), (1200, 1500), (1600, 1700)]
    recs.append(wmf_record(0x0325, words(len(pts), *[c for p in pts for c in p])))                        # POLYLINE
    face = b"Arial".ljust(32, b"\0")
    font = words(-300, 0, 0, 0, 700) + bytes([0, 0, 0, 0, 0, 0, 0, 0]) + face
    recs.append(wmf_record(0x02FB, font))                                                                 # 4 font
    recs.append(wmf_record(0x012D, struct.pack("<H", 4)))
    recs.append(wmf_record(0x0209, colorref(0, 0, 0)))           # SETTEXTCOLOR
    recs.append(wmf_record(0x0102, struct.pack("<H", 1)))        # SETBKMODE transparent
    recs.append(wmf_record(0x012E, struct.pack("<H", 6 | 24)))   # SETTEXTALIGN center, baseline
    text = b"RI"
    recs.append(wmf_record(0x0A32, words(600, 1000, len(text), 0) + text))                                # EXTTEXTOUT
    recs.append(wmf_record(0x0000))
    body = b"".join(recs)
    largest = max(struct.unpack_from("<I", r)[0] for r in recs)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 5, largest, 0)
    return header + body


def emf_record(kind, params=b""):
    while len(params) % 4:
        params += b"\0"
    return struct.pack("<II", kind, 8 + len(params)) + params


def lambang_emf():
    recs = []
    bounds = struct.pack("<iiii", 0, 0, 0, 0)
    recs.append(emf_record(17, struct.pack("<I", 8)))                             # SETMAPMODE anisotropic
    recs.append(emf_record(9, struct.pack("<ii", 2000, 2000)))                    # SETWINDOWEXTEX
    recs.append(emf_record(11, struct.pack("<ii", 200, 200)))                     # SETVIEWPORTEXTEX
    recs.append(emf_record(39, struct.pack("<II", 1, 0) + colorref(255, 204, 0) + struct.pack("<I", 0)))
    recs.append(emf_record(38, struct.pack("<IIii", 2, 0, 40, 0) + colorref(0, 0, 128)))
    recs.append(emf_record(37, struct.pack("<I", 1)))
    recs.append(emf_record(37, struct.pack("<I", 2)))
    recs.append(emf_record(42, struct.pack("<iiii", 100, 100, 1900, 1900)))       # ELLIPSE
    recs.append(emf_record(39, struct.pack("<II", 3, 0) + colorref(200, 0, 0) + struct.pack("<I", 0)))
    recs.append(emf_record(37, struct.pack("<I", 3)))
    recs.append(emf_record(43, struct.pack("<iiii", 700, 700, 1300, 1200)))       # RECTANGLE
    recs.append(emf_record(38, struct.pack("<IIii", 4, 0, 60, 0) + colorref(0, 0, 255)))
    recs.append(emf_record(37, struct.pack("<I", 4)))
    pts = [(400, 1500), (800, 1700), (1200, 1500), (1600, 1700)]
    recs.append(emf_record(87, bounds + struct.pack("<I", len(pts)) + words(*[c for p in pts for c in p])))
    recs.append(emf_record(14, struct.pack("<III", 0, 0, 20)))
    body = b"".join(recs)
    size = 88 + len(body)
    header = struct.pack("<II", 1, 88) + struct.pack("<iiii", 0, 0, 199, 199) + \
        struct.pack("<iiii", 0, 0, 5080, 5080) + struct.pack("<IIII", 0x464D4520, 0x10000, size, len(recs) + 1) + \
        struct.pack("<HHIII", 5, 0, 0, 0, 0) + struct.pack("<iiii", 1000, 1000, 254, 254)
    return header + body


def hex_lines(data):
    text = data.hex()
    return "\n".join(text[i:i + 128] for i in range(0, len(text), 128))


wmf = lambang_wmf()
emf = lambang_emf()
open("lambang.wmf", "wb").write(wmf)
open("lambang.emf", "wb").write(emf)
rtf = ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
       "\\pard\\qc {\\pict\\wmetafile8\\picw5080\\pich5080\\picwgoal1440\\pichgoal1440\n" + hex_lines(wmf) + "\n}\\par\n"
       "\\pard\\qc PERATURAN MENTERI KEHUTANAN\\par\n"
       "\\pard {\\*\\shppict{\\pict\\emfblip\\picw5080\\pich5080\\picwgoal2880\\pichgoal2880\\picscalex50\\picscaley50\n" +
       hex_lines(emf) + "\n}}{\\nonshppict{\\pict\\wmetafile8\\picw5080\\pich5080\\picwgoal1440\\pichgoal1440\n" +
       hex_lines(wmf) + "\n}}\\par\n"
       "\\pard Pasal 1\\par\n}\n")
open("lambang-word.rtf", "w", newline="\r\n").write(rtf)
