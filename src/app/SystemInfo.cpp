/*
 * Computes the About window's memory figures, total bytes and the percentage in use, and formats
 * them for display. currentMemoryStatus first parses /proc/meminfo through parseMemInfo and falls
 * back to sysinfo() when that file gives nothing valid. Both paths hand total and available memory
 * to loadOf. An invalid status has valid false and zero figures.
 */
#include "app/SystemInfo.h"

#include <QFile>
#include <QLocale>

#include <sys/sysinfo.h>

namespace kinetra {
namespace {

// Rounds the used share to the nearest whole percent, with halves rounding up. For example, total
// 1000 and available 375 gives (625 * 100 + 500) / 1000 = 63. Available memory is clamped to
// 0..total first, so the result stays within 0..100.
int loadOf(qint64 total, qint64 available) {
    if (total <= 0) return 0;
    if (available < 0) available = 0;
    if (available > total) available = total;
    return static_cast<int>(((total - available) * 100 + total / 2) / total);
}

}  // namespace

// Lines without a colon, and lines whose value is not a non-negative integer, are skipped. A
// trailing " kB" is dropped before the number is read. A name that appears twice keeps its last
// value.
MemoryStatus parseMemInfo(const QByteArray& text) {
    qint64 total = -1, available = -1, freeKb = -1, buffers = -1, cached = -1;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        QByteArray rest = line.mid(colon + 1).trimmed();
        if (rest.endsWith(" kB")) rest.chop(3);
        bool ok = false;
        const qint64 kb = rest.trimmed().toLongLong(&ok);
        if (!ok || kb < 0) continue;
        if (name == "MemTotal") total = kb;
        else if (name == "MemAvailable") available = kb;
        else if (name == "MemFree") freeKb = kb;
        else if (name == "Buffers") buffers = kb;
        else if (name == "Cached") cached = kb;
    }
    MemoryStatus status;
    if (total <= 0) return status;
    // The fallback needs MemFree. Buffers and Cached count as zero when they are missing, so the
    // load is then computed from MemFree alone.
    if (available < 0) {
        if (freeKb < 0) return status;
        available = freeKb + std::max<qint64>(buffers, 0) + std::max<qint64>(cached, 0);
    }
    status.valid = true;
    status.totalBytes = total * 1024;
    status.loadPercent = loadOf(total, available);
    return status;
}

MemoryStatus currentMemoryStatus() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const MemoryStatus status = parseMemInfo(file.readAll());
        if (status.valid) return status;
    }
    struct sysinfo info {};
    MemoryStatus status;
    // sysinfo reports counts in units of mem_unit bytes. A zero unit is taken as one byte. Free
    // plus buffer RAM stands in for the available memory.
    if (sysinfo(&info) == 0 && info.totalram > 0) {
        const qint64 unit = info.mem_unit ? info.mem_unit : 1;
        const qint64 total = qint64(info.totalram) * unit;
        const qint64 available = (qint64(info.freeram) + qint64(info.bufferram)) * unit;
        status.valid = true;
        status.totalBytes = total;
        status.loadPercent = loadOf(total, available);
    }
    return status;
}

QString formatPhysicalMemory(qint64 totalBytes) {
    QLocale locale;
    // Clearing OmitGroupSeparator forces digit grouping whatever the default locale says. For
    // example, 2,048,000 bytes becomes "2,000 KB" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(totalBytes / 1024) + QStringLiteral(" KB");
}

QString formatMemoryLoad(int percent) { return QString::asprintf("%d %%", percent); }

}  // namespace kinetra
