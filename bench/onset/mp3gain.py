"""Lowers the loudness of an MP3 without re-encoding it.

Every granule's global gain field is lowered by `steps`; each step is 1.5 dB, so 8 steps
make the decoded samples exactly a quarter (-12.04 dB) of the original ones."""

BITRATES = {  # kbit/s by (MPEG-1?, index), Layer III
    True: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    False: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def _frame(data, pos):
    """(length, mpeg1, channels, crc) of a Layer III frame at pos, or None."""
    if pos + 4 > len(data) or data[pos] != 0xFF or (data[pos + 1] & 0xE0) != 0xE0:
        return None
    version = (data[pos + 1] >> 3) & 3
    layer = (data[pos + 1] >> 1) & 3
    if version == 1 or layer != 1:
        return None
    bitrate_index = data[pos + 2] >> 4
    rate_index = (data[pos + 2] >> 2) & 3
    if bitrate_index in (0, 15) or rate_index == 3:
        return None
    mpeg1 = version == 3
    bitrate = BITRATES[mpeg1][bitrate_index] * 1000
    rate = RATES[version][rate_index]
    padding = (data[pos + 2] >> 1) & 1
    length = (144 if mpeg1 else 72) * bitrate // rate + padding
    channels = 1 if (data[pos + 3] >> 6) == 3 else 2
    crc = (data[pos + 1] & 1) == 0
    return length, mpeg1, channels, crc


class _Bits:
    def __init__(self, data, start):
        self.data, self.pos = data, start * 8

    def skip(self, n):
        self.pos += n

    def change(self, n, func):
        value = 0
        for i in range(n):
            byte, bit = divmod(self.pos + i, 8)
            value = (value << 1) | ((self.data[byte] >> (7 - bit)) & 1)
        value = func(value)
        for i in range(n):
            byte, bit = divmod(self.pos + i, 8)
            mask = 1 << (7 - bit)
            if (value >> (n - 1 - i)) & 1:
                self.data[byte] |= mask
            else:
                self.data[byte] &= ~mask
        self.pos += n


def lower_gain(source, target, steps=8):
    data = bytearray(open(source, "rb").read())
    pos = 0
    if data[:3] == b"ID3":
        pos = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    changed = 0
    while pos < len(data):
        frame = _frame(data, pos)
        if frame is None:
            pos += 1
            continue
        length, mpeg1, channels, crc = frame
        side = pos + 4 + (2 if crc else 0)
        bits = _Bits(data, side)
        if mpeg1:
            bits.skip(9 + (5 if channels == 1 else 3) + 4 * channels)
        else:
            bits.skip(8 + (1 if channels == 1 else 2))
        for _ in range(2 if mpeg1 else 1):
            for _ in range(channels):
                bits.skip(12 + 9)
                bits.change(8, lambda g: g - steps if g >= steps else g)  # the info frame holds 0
                bits.skip((4 if mpeg1 else 9) + 1 + 22 + (3 if mpeg1 else 2))
        changed += 1
        pos += length
    open(target, "wb").write(data)
    return changed
