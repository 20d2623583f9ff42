"""Reads the client's screenshots, through libpng because Python alone takes seconds for one."""
import ctypes

PNG_IMAGE_VERSION = 1
PNG_FORMAT_RGB = 2


class PngImage(ctypes.Structure):
    _fields_ = [("opaque", ctypes.c_void_p),
                *[(name, ctypes.c_uint32)
                  for name in ("version", "width", "height", "format", "flags", "colormap_entries", "problem")],
                ("message", ctypes.c_char * 64)]


class Picture:
    def __init__(self, path):
        libpng = ctypes.CDLL("libpng16.so.16")
        image = PngImage(version=PNG_IMAGE_VERSION)
        if not libpng.png_image_begin_read_from_file(ctypes.byref(image), str(path).encode()):
            raise OSError(f"{path}: {image.message.decode()}")
        image.format = PNG_FORMAT_RGB
        pixels = ctypes.create_string_buffer(3 * image.width * image.height)
        if not libpng.png_image_finish_read(ctypes.byref(image), None, pixels, 0, None):
            raise OSError(f"{path}: {image.message.decode()}")
        self.width, self.height, self.pixels = image.width, image.height, pixels.raw

    def pixel(self, x, y):
        """Red, green and blue, counted from the top left."""
        start = 3 * (y * self.width + x)
        return tuple(self.pixels[start:start + 3])
