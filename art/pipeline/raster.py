"""Pixels: rasterising SVG and encoding PNG and JPEG, through librsvg and the libraries it brings."""
import ctypes
import functools
import struct
import zlib
from ctypes import POINTER, byref, c_char_p, c_double, c_int, c_size_t, c_uint, c_void_p
from dataclasses import dataclass

from art.pipeline import BakeError

JPEG_QUALITY = b"90"
_ARGB32 = 0
_PNG_HEADER_SIZE = 33
_PngWriter = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p, c_uint)


class _GError(ctypes.Structure):
    _fields_ = [("domain", c_uint), ("code", c_int), ("message", c_char_p)]


@functools.cache
def _native():
    library = ctypes.CDLL("librsvg-2.so.2")
    pointer = c_void_p
    for name, result, *arguments in [
        ("rsvg_handle_new_from_data", pointer, c_char_p, c_size_t, pointer),
        ("rsvg_handle_render_document", c_int, pointer, pointer, pointer, pointer),
        ("cairo_image_surface_create_for_data", pointer, pointer, c_int, c_int, c_int, c_int),
        ("cairo_create", pointer, pointer),
        ("cairo_destroy", None, pointer),
        ("cairo_surface_destroy", None, pointer),
        ("cairo_surface_write_to_png_stream", c_int, pointer, _PngWriter, pointer),
        ("gdk_pixbuf_new_from_data", pointer, c_char_p, c_int, c_int, c_int, c_int, c_int, c_int, pointer, pointer),
        ("gdk_pixbuf_save_to_bufferv", c_int, pointer, pointer, pointer, c_char_p, pointer, pointer, pointer),
        ("g_object_unref", None, pointer),
        ("g_free", None, pointer),
    ]:
        function = getattr(library, name)
        function.restype, function.argtypes = result, arguments
    return library


@dataclass
class Raster:
    """Premultiplied BGRA rows, top first."""

    width: int
    height: int
    pixels: bytearray

    @classmethod
    def blank(cls, width, height):
        return cls(width, height, bytearray(width * height * 4))

    @classmethod
    def from_svg(cls, document, width, height):
        native, error, data = _native(), POINTER(_GError)(), document.encode()
        handle = native.rsvg_handle_new_from_data(data, len(data), byref(error))
        if not handle:
            raise BakeError(error.contents.message.decode())
        raster = cls.blank(width, height)
        surface = raster._surface()
        context = native.cairo_create(surface)
        drawn = native.rsvg_handle_render_document(handle, context, (c_double * 4)(0, 0, width, height), byref(error))
        native.cairo_destroy(context)
        native.cairo_surface_destroy(surface)
        native.g_object_unref(handle)
        if not drawn:
            raise BakeError(error.contents.message.decode())
        return raster

    def _surface(self):
        memory = (ctypes.c_char * len(self.pixels)).from_buffer(self.pixels)
        return _native().cairo_image_surface_create_for_data(memory, _ARGB32, self.width, self.height, self.width * 4)

    def bounds(self):
        """The left, top, width and height of what is not clear; None when all is."""
        alpha = bytes(self.pixels[3::4])
        rows = [alpha[y * self.width:(y + 1) * self.width] for y in range(self.height)]
        inked = [y for y, row in enumerate(rows) if row.strip(b"\0")]
        if not inked:
            return None
        left = self.width - max(len(row.lstrip(b"\0")) for row in rows)
        right = max(len(row.rstrip(b"\0")) for row in rows)
        return left, inked[0], right - left, inked[-1] + 1 - inked[0]

    def crop(self, left, top, width, height):
        starts = (((top + y) * self.width + left) * 4 for y in range(height))
        return Raster(width, height, bytearray().join(self.pixels[start:start + width * 4] for start in starts))

    def paste(self, other, left, top):
        span = other.width * 4
        for y in range(other.height):
            start = ((top + y) * self.width + left) * 4
            self.pixels[start:start + span] = other.pixels[y * span:(y + 1) * span]

    def png(self, density=1):
        pieces = []
        surface = self._surface()
        writer = _PngWriter(lambda _, data, size: pieces.append(ctypes.string_at(data, size)) or 0)
        status = _native().cairo_surface_write_to_png_stream(surface, writer, None)
        _native().cairo_surface_destroy(surface)
        if status:
            raise BakeError(f"cannot encode a PNG of {self.width}x{self.height}")
        data, text = b"".join(pieces), f"tEXtComment\0density={density:g}".encode()
        chunk = struct.pack(">I", len(text) - 4) + text + struct.pack(">I", zlib.crc32(text))
        return data[:_PNG_HEADER_SIZE] + chunk + data[_PNG_HEADER_SIZE:]

    def jpeg(self, density=1):
        native, rgb = _native(), bytearray(self.width * self.height * 3)
        for channel in range(3):
            rgb[channel::3] = self.pixels[2 - channel::4]
        rgb, buffer, size = bytes(rgb), c_void_p(), c_size_t()
        picture = native.gdk_pixbuf_new_from_data(rgb, 0, 0, 8, self.width, self.height, self.width * 3, None, None)
        keys, values = (c_char_p * 2)(b"quality", None), (c_char_p * 2)(JPEG_QUALITY, None)
        saved = native.gdk_pixbuf_save_to_bufferv(picture, byref(buffer), byref(size), b"jpeg", keys, values, None)
        native.g_object_unref(picture)
        if not saved:
            raise BakeError(f"cannot encode a JPEG of {self.width}x{self.height}")
        data, comment = ctypes.string_at(buffer, size.value), f"density={density:g}".encode()
        native.g_free(buffer)
        header_end = 4 + struct.unpack_from(">H", data, 4)[0]
        return data[:header_end] + b"\xff\xfe" + struct.pack(">H", len(comment) + 2) + comment + data[header_end:]
