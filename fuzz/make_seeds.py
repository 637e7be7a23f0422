#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets and the script dictionary.

Run from anywhere: python3 fuzz/make_seeds.py. The outputs are committed; run it again only
after changing the seeds or the script vocabulary.
"""
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("cp932")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def bmp(w, h, pixel, bits=24):
    """A bottom-up BMP of 24 or 32 bits per pixel; pixel(x, y) gives (r, g, b)."""
    bpp = bits // 8
    row = (w * bpp + 3) // 4 * 4
    body = b""
    for y in range(h - 1, -1, -1):
        line = b""
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes([b, g, r] + ([255] if bpp == 4 else []))
        body += line + b"\0" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


def png(w, h, pixel):
    """An 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# ---- Scripts -------------------------------------------------------------------------------
SCRIPTS = {
    "loop_if.rsc": """#script 0
#loopstart(3)
待機(1)
#if(ステータス[0] == 1)
死亡
#endif
ステータス増減(0, 1)
#loopend
#end
""",
    "player.rsc": """#script 0
プレイヤー登録(0)
カメラ登録
属性追加(ブロックとのあたり判定を行う)
重力値設定(50)
サイズ設定(12, 24)
HP設定(10)
最大HP設定(10)
武器設定(0, 1)
タスク移動(1)
#end
#script 1
プレイヤー更新ミナ
待機(1)
タスク移動(1)
#end
#script 2
プレイヤー更新ルチル
ショット作成(b_helper.rsc, 0, 0, 900, 500)
待機(4)
タスク移動(2)
#end
""",
    "spawn.rsc": """#script 0
キャラ作成(b_helper.rsc, 32, 0)
キャラ作成(a_fuzz.rsc, 0, 0)
ターゲット設定(プレイヤーID1)
ターゲットへ角度を調整(10)
速度設定(200)
ボス登録
待機(2)
ブレイク(64)
タスク移動(1)
#end
#script 1
座標に近づける(ターゲットX座標, ターゲットY座標, 10)
ダメージ設定(1)
#end
""",
    "stage_cmds.rsc": """#script 0
スコア増減(100)
画面振動(4, 4)
スロー設定(1)
背景色設定(10, 20, 30)
ブロック設定(5, 5, 3)
ステータス設定bl(0, 5, 5)
ゲームパラメータ設定(汎用ID[0], 7)
ステータス設定gp(1, 汎用ID[0])
座標ポイント設定(0, 100, 200)
#if(ステータス[1] != 7)
ステージミス
#endif
ステージクリア
#end
#script 3
タスク起動(1)
キャラ指定タスク起動(1, 0)
タスク排他処理
条件タスク移動(ステータス[0], ==, 0, 2)
#end
""",
    "edges.rsc": """#script 0
待機 (30)
#if a==b
#loopstart
#loopend
#endif
#endif
#loopend
#script
#script 150
#script -1
効果音(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22)
なぞ
#end
#end
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
#loopstart(2)
待機(0)
""",
}
CONTENT_SEEDS = ["mina.rsc", "en_bat.rsc", "plat_lift.rsc", "rutile_orb.rsc", "ev_arena.rsc"]


def script_seeds():
    for name, text in SCRIPTS.items():
        write("script", name, text)
    for name in CONTENT_SEEDS:
        with open(os.path.join(TOP, "content", "chr", name), encoding="utf-8") as f:
            write("script", "content_" + name, f.read().encode("cp932", errors="replace"))


def script_dictionary():
    words = ["#script", "#end", "#loopstart", "#loopend", "#if", "#endif",
             "==", ">=", "<=", "!=", ">", "<", "a_fuzz.rsc", "b_helper.rsc"]
    sources = ["src/script/vocabulary_list.h", "src/script/vocabulary.cpp", "src/world/assets.cpp"]
    for source in sources:
        with open(os.path.join(TOP, source), encoding="utf-8") as f:
            text = f.read()
        words += re.findall(r'X\(\d+, "([^"]+)"', text)
        words += re.findall(r'\{"([^"/]+)", -?(?:0x)?[0-9a-fA-F]+\}', text)
        words += re.findall(r'"[^"]+", "([^"]+\.png)"', text)
    seen = set()
    lines = ["# Script words for libFuzzer's -dict option (CP932 bytes), from make_seeds.py."]
    for word in words:
        if word in seen:
            continue
        seen.add(word)
        data = word.encode("cp932")
        lines.append('"' + "".join("\\x%02X" % b for b in data) + '"')
    with open(os.path.join(HERE, "script.dict"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---- Stages ---------------------------------------------------------------------------------
def stage_dictionary():
    words = ["BGM", "BACK", "BACK2", "BGSCSX", "BGSCSY", "BGSCSX2", "BGSCSY2", "BGC_R", "BGC_G",
             "BGC_B", "引継ぎ", "無し", "enemy.rsc", "lift.rsc", "sky.bmp", ":", "\t", "\n",
             "BM", b"\x89PNG\r\n\x1a\n"]
    lines = ["# Stage file words for libFuzzer's -dict option (CP932 bytes), from make_seeds.py."]
    for word in words:
        data = word.encode("cp932") if isinstance(word, str) else word
        lines.append('"' + "".join("\\x%02X" % b for b in data) + '"')
    with open(os.path.join(HERE, "stage.dict"), "w") as f:
        f.write("\n".join(lines) + "\n")


def stage(myc, mys, bitmap):
    myc = myc.encode("cp932")
    mys = mys.encode("cp932")
    return struct.pack("<HH", len(myc), len(mys)) + myc + mys + bitmap


def stage_seeds():
    floor = bmp(30, 17, lambda x, y: (1 if y == 16 else 0, 2 if y == 15 else 0, (x + y) % 5))
    write("stage", "plain", stage("enemy.rsc:10:3\nlift.rsc:4:12\n",
                                  "BGM\t引継ぎ\nBACK\tsky.bmp\nBGSCSX\t50\nBGC_R\t40\n", floor))
    write("stage", "separators", stage("enemy.rsc 10\t3\n\nnone.rsc:1:1\nenemy.rsc\n:5\n",
                                       "BGM:song.mid\nBACK2 sky.bmp\nBGSCSY2 -300\nBGM 無し\n"
                                       "BGC_G\nBGC_B 999999999\n", floor))
    wide = bmp(600, 2, lambda x, y: (x % 256, y, 7))
    write("stage", "wide_map", stage("enemy.rsc:599:1\nenemy.rsc:-4:-9\nlift.rsc:100000:3\n",
                                     "BGSCSX2 100\nBACK ../x.bmp\n", wide))
    write("stage", "png_map", stage("lift.rsc:1:1\n", "BGM song.mid\n",
                                    png(4, 4, lambda x, y: (x, y, 3, 255))))


# ---- MIDI -----------------------------------------------------------------------------------
def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def track(events):
    body = b"".join(varlen(delta) + data for delta, data in events)
    return b"MTrk" + struct.pack(">I", len(body)) + body


def smf(fmt, division, tracks):
    return b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks), division) + b"".join(tracks)


def midi_seeds():
    song = track([(0, b"\xFF\x51\x03\x07\xA1\x20"), (0, b"\xC0\x05"), (0, b"\x90\x3C\x64"),
                  (96, b"\x3E\x64"), (96, b"\x80\x3C\x00"), (0, b"\xB0\x6F\x00"),
                  (0, b"\xE0\x00\x50"), (48, b"\xF0\x03\x7E\x7F\xF7"), (48, b"\x80\x3E\x00"),
                  (0, b"\xFF\x2F\x00")])
    write("midi", "format0.mid", smf(0, 96, [song]))
    tempo = track([(0, b"\xFF\x51\x03\x0F\x42\x40"), (200, b"\xFF\x51\x03\x03\xD0\x90"),
                   (0, b"\xFF\x2F\x00")])
    drums = track([(0, b"\x99\x24\x7F"), (120, b"\x89\x24\x00"), (0, b"\xB9\x07\x40"),
                   (0, b"\xD9\x30"), (0, b"\xA9\x24\x10"), (0, b"\xFF\x2F\x00")])
    write("midi", "format1.mid", smf(1, 480, [tempo, drums]))
    write("midi", "empty_track.mid", smf(0, 24, [track([(0, b"\xFF\x2F\x00")])]))


# ---- Replays, images, save files ---------------------------------------------------------------
def replay_seeds():
    write("replay", "recorded", "0 0x0\n3 0x4 205\n9 0x14 205 44\n12 0x0\n")
    write("replay", "comments", "# a test\n\n  5 0x3FFF 1 2 57 255 256 -3\n4 0x1\nnot a line\n")


def image_seeds():
    write("image", "map24.bmp", bmp(5, 3, lambda x, y: (x * 50, y * 80, 7)))
    write("image", "map32.bmp", bmp(3, 2, lambda x, y: (255, x, y), bits=32))
    write("image", "rgba.png", png(3, 3, lambda x, y: (x * 80, y * 80, 9, 128)))


def save_seeds():
    blank = struct.pack("<i8s4s", 0, b"_" * 8, b"\0" * 4)
    write("save", "start_values", blank * 30)
    table = b"".join(struct.pack("<i8s4s", s, b"AB______", b"\0" * 4)
                     for s in [500, 300, 300, 100, 0, 0, 0, 0, 0, 0])
    write("save", "sorted", table * 3)
    odd = b"".join(struct.pack("<i8s4s", s, b"\xb1\xb2\r\n\x1a\xff\x00Z", b"XYZW")
                   for s in [-5, 2147483647, -2147483648, 13, 0x0A0D, 1, 2, 3, 4, 5])
    write("save", "unsorted_unterminated", odd * 3)
    write("save", "short", table[:100])


if __name__ == "__main__":
    script_seeds()
    script_dictionary()
    stage_seeds()
    stage_dictionary()
    midi_seeds()
    replay_seeds()
    image_seeds()
    save_seeds()
