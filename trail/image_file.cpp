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

bool SavePicture(const char *path, const std::vector<uint32_t> &pixels, int width, int height,
                 bool png)
{
    wchar_t wide[pathSize];
    // The result is 0 when the path with its closing null does not fit into pathSize characters.
    // The caller finds the reason in GetLastError, as for the other failures.
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, pathSize)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    Ref<IWICImagingFactory> factory;
    Ref<IWICBitmap> bitmap;
    Ref<IWICStream> stream;
    Ref<IWICBitmapEncoder> encoder;
    Ref<IWICBitmapFrameEncode> frame;
    Ref<IPropertyBag2> options;
    // The file gets three bytes a pixel, without the unused top byte of the pixels in memory.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, (void **)&factory.p);
    // Each step runs only if all before it succeeded, so hr keeps the first failure to the end. In
    // memory 0x00RRGGBB lies as blue, green, red, 0, which is 32bppBGR, with width * 4 bytes a
    // row. pixels must hold width * height values.
    if (SUCCEEDED(hr))
        hr = factory.p->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR,
                                               width * 4, width * height * 4,
                                               (BYTE *)pixels.data(), &bitmap.p);
    if (SUCCEEDED(hr))
        hr = factory.p->CreateStream(&stream.p);
    if (SUCCEEDED(hr))
        hr = stream.p->InitializeFromFilename(wide, GENERIC_WRITE);
    if (SUCCEEDED(hr))
        hr = factory.p->CreateEncoder(png ? GUID_ContainerFormatPng : GUID_ContainerFormatBmp,
                                      NULL, &encoder.p);
    if (SUCCEEDED(hr))
        hr = encoder.p->Initialize(stream.p, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder.p->CreateNewFrame(&frame.p, &options.p);
    if (SUCCEEDED(hr))
        hr = frame.p->Initialize(options.p);
    if (SUCCEEDED(hr))
        hr = frame.p->SetSize(width, height);
    if (SUCCEEDED(hr))
        hr = frame.p->SetPixelFormat(&format);
    if (SUCCEEDED(hr))
        hr = frame.p->WriteSource(bitmap.p, NULL);
    // The frame has to be committed before the encoder, whose Commit finishes the file.
    if (SUCCEEDED(hr))
        hr = frame.p->Commit();
    if (SUCCEEDED(hr))
        hr = encoder.p->Commit();
    // The system's code for a failure of its own (path not found, access
    // denied), otherwise the encoder's.
    SetLastError(HRESULT_FACILITY(hr) == FACILITY_WIN32 ? HRESULT_CODE(hr) : (DWORD)hr);
    return SUCCEEDED(hr);
}
