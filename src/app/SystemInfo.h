#pragma once
// Memory figures of the About window.
#include <QByteArray>
#include <QString>

namespace kinetra {

struct MemoryStatus {
    bool valid = false;
    qint64 totalBytes = 0;  // physical memory
    int loadPercent = 0;    // share of physical memory in use, 0..100
};

// From the text of /proc/meminfo (MemTotal and MemAvailable, in kB; without
// MemAvailable, MemFree + Buffers + Cached stand in for the available memory).
MemoryStatus parseMemInfo(const QByteArray& text);

// The system's current figures (/proc/meminfo, or sysinfo() where that is missing).
MemoryStatus currentMemoryStatus();

// "16,314,428 KB": total bytes / 1024 without decimals, digits grouped with the
// locale's thousands separator.
QString formatPhysicalMemory(qint64 totalBytes);
// "37 %"
QString formatMemoryLoad(int percent);

}  // namespace kinetra
