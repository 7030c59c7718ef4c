#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

namespace verdalis::viewer::picture {

// Little-endian numbers read out of untrusted picture bytes: every read is checked against the end, and
// one that runs past it gives zero (callers check `has` first where zero would be taken for a value).
class Bytes
{
public:
    Bytes() = default;
    explicit Bytes(QByteArrayView data) : m_data(data) {}

    qsizetype size() const { return m_data.size(); }
    bool has(qsizetype offset, qsizetype length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_data.size() && length <= m_data.size() - offset;
    }
    QByteArrayView view() const { return m_data; }
    QByteArrayView mid(qsizetype offset, qsizetype length) const
    {
        return has(offset, length) ? m_data.sliced(offset, length) : QByteArrayView();
    }
    quint8 u8(qsizetype offset) const { return has(offset, 1) ? quint8(m_data[offset]) : 0; }
    quint16 u16(qsizetype offset) const
    {
        return has(offset, 2) ? quint16(quint8(m_data[offset]) | quint8(m_data[offset + 1]) << 8) : 0;
    }
    qint16 i16(qsizetype offset) const { return qint16(u16(offset)); }
    quint32 u32(qsizetype offset) const { return quint32(u16(offset)) | quint32(u16(offset + 2)) << 16; }
    qint32 i32(qsizetype offset) const { return qint32(u32(offset)); }
    float f32(qsizetype offset) const
    {
        const quint32 bits = u32(offset);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    QByteArrayView m_data;
};

} // namespace verdalis::viewer::picture
