#pragma once
// A small Rich Text Format reader and writer for batch jobs and result tables: the
// reader turns a document into its plain paragraphs (with whether each was bold), the
// writer makes a valid document of lines. Text is UTF-8 on both sides.
#include <string>
#include <string_view>
#include <vector>

namespace kinetra {

struct RtfParagraph {
    std::string text;   // UTF-8; tabs kept
    bool bold = false;  // every character of the paragraph is bold (false when empty)
    bool operator==(const RtfParagraph&) const = default;
};

// True when the bytes start (after an optional UTF-8 byte-order mark and blanks) with "{\rtf".
bool looksLikeRtf(std::string_view bytes);

// The paragraphs of a document. Groups and destinations that hold no body text (font,
// colour and style tables, document information, pictures, fields' instructions, headers,
// footers, "\*" destinations) are skipped. \par, \line and a table's \row end a
// paragraph, \cell becomes a tab between cells, \tab a tab, \'hh a byte in the document's
// code page (\ansicpg: the Windows pages 1250 to 1258, 28591 Latin-1, 65001 UTF-8; any
// other page is read as Windows-1252), \uN a Unicode character whose \ucN fallback
// characters are skipped. Text after the last paragraph mark is a last paragraph when it
// is not empty. Never fails: malformed input (unbalanced braces, truncated escapes, binary
// junk) gives whatever text it holds.
std::vector<RtfParagraph> readRtf(std::string_view rtf);

// Only the paragraphs' texts.
std::vector<std::string> readRtfLines(std::string_view rtf);

// The paragraphs of a job file: a Rich Text Format document as readRtf reads it, any other
// file as plain text (UTF-8 or UTF-16 by its byte-order mark, else UTF-8 when valid, else
// Windows-1252; lines end at CR LF, LF or CR).
std::vector<RtfParagraph> readDocumentParagraphs(std::string_view bytes);

// A document holding the lines as paragraphs in the given font and size (half points),
// each line bold or regular as given. readRtf gives the same lines back.
std::string writeRtf(const std::vector<RtfParagraph>& lines, std::string_view fontName = "Arial",
                     int fontSizeHalfPoints = 24);

}  // namespace kinetra
