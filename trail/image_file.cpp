// Picture files through WIC.
#include "trail/image_file.h"
#include "program/program_table.h"
#include <wincodec.h>
#include <windows.h>

// Releases a COM object at the end of its scope.
template <class T> struct Ref {
    // The create calls write straight into p. It starts as NULL, so that an object never reached
    // after a failure is not released. A Ref must not be copied, as both copies would release the
    // same object.
    T *p = NULL;
    ~Ref()
    {
        if (p)
            p->Release();
    }
};

// The BMP and the PNG encoder's class objects, found once: finding one reads
// the registry, which under Wine waits on its server for every key.
static IClassFactory *encoders[2];

// The encoded picture in memory, written into the file at once.
static HRESULT WriteStream(IStream *stream, const wchar_t *path)
{
    HGLOBAL memory;
    STATSTG about;
    HRESULT hr = GetHGlobalFromStream(stream, &memory);
    if (SUCCEEDED(hr))
        hr = stream->Stat(&about, STATFLAG_NONAME);
    if (FAILED(hr))
        return hr;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    DWORD size = (DWORD)about.cbSize.QuadPart, written = 0;
    BOOL ok = WriteFile(file, GlobalLock(memory), size, &written, NULL) && written == size;
    hr = ok ? S_OK : HRESULT_FROM_WIN32(GetLastError());
    GlobalUnlock(memory);
    CloseHandle(file);
    return hr;
}

bool SavePicture(const char *path, const std::vector<uint32_t> &pixels, int width, int height,
                 bool png)
{
    wchar_t wide[pathSize];
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, pathSize)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    // Rows of blue, green and red bytes, each row a whole number of
    // 32-bit words long, as the encoders take them.
    UINT stride = (width * 3 + 3) & ~3u;
    std::vector<BYTE> rows(stride * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t p = pixels[y * width + x];
            BYTE *to = &rows[y * stride + x * 3];
            to[0] = p & 0xFF;
            to[1] = p >> 8 & 0xFF;
            to[2] = p >> 16 & 0xFF;
        }
    Ref<IStream> stream;
    Ref<IWICBitmapEncoder> encoder;
    Ref<IWICBitmapFrameEncode> frame;
    Ref<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT hr = S_OK;
    if (!encoders[png])
        hr = CoGetClassObject(png ? CLSID_WICPngEncoder : CLSID_WICBmpEncoder, CLSCTX_INPROC_SERVER,
                              NULL, IID_IClassFactory, (void **)&encoders[png]);
    if (SUCCEEDED(hr))
        hr = encoders[png]->CreateInstance(NULL, IID_IWICBitmapEncoder, (void **)&encoder.p);
    if (SUCCEEDED(hr))
        hr = CreateStreamOnHGlobal(NULL, TRUE, &stream.p);
    if (SUCCEEDED(hr))
        hr = encoder.p->Initialize(stream.p, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder.p->CreateNewFrame(&frame.p, &options.p);
    if (SUCCEEDED(hr) && png) {
        // Rows left unfiltered: the pictures are mostly of a few colours, and
        // trying every filter on every row cost more than the rest of the
        // encoding. An encoder without the option keeps its own way.
        PROPBAG2 option = {};
        option.pstrName = (LPOLESTR)L"FilterOption";
        VARIANT value = {};
        value.vt = VT_UI1;
        value.bVal = WICPngFilterNone;
        options.p->Write(1, &option, &value);
    }
    if (SUCCEEDED(hr))
        hr = frame.p->Initialize(options.p);
    if (SUCCEEDED(hr))
        hr = frame.p->SetSize(width, height);
    if (SUCCEEDED(hr))
        hr = frame.p->SetPixelFormat(&format);
    if (SUCCEEDED(hr))
        hr = frame.p->WritePixels(height, stride, (UINT)rows.size(), rows.data());
    if (SUCCEEDED(hr))
        hr = frame.p->Commit();
    if (SUCCEEDED(hr))
        hr = encoder.p->Commit();
    if (SUCCEEDED(hr))
        hr = WriteStream(stream.p, wide);
    // The system's code for a failure of its own (path not found, access
    // denied), otherwise the encoder's.
    SetLastError(HRESULT_FACILITY(hr) == FACILITY_WIN32 ? HRESULT_CODE(hr) : (DWORD)hr);
    return SUCCEEDED(hr);
}
