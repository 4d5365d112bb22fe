#pragma once
#include <string_view>

// Keywords the reader acts on. D marks a destination (a group that takes its own course).
#define RTF_KEYWORDS(X, D) \
    D(fonttbl) D(colortbl) D(stylesheet) D(info) D(listtable) D(listoverridetable) D(listtext) \
    D(pntext) D(pn) D(field) D(fldinst) D(fldrslt) D(pict) D(shp) D(shpinst) D(shppict) \
    D(nonshppict) D(sp) D(sn) D(sv) D(shprslt) D(shptxt) D(object) D(objdata) D(result) \
    D(header) D(headerl) D(headerr) D(headerf) D(footer) D(footerl) D(footerr) D(footerf) \
    D(footnote) D(xe) D(tc) D(txe) D(annotation) D(atnid) D(atnauthor) D(corvinaobjfile) \
    D(themedata) D(colorschememapping) D(datastore) D(latentstyles) D(pgdsctbl) D(rsidtbl) \
    D(generator) D(leveltext) D(levelnumbers) D(listname) D(pntxta) D(pntxtb) D(bkmkstart) \
    D(bkmkend) D(fldtype) D(xmlnstbl) D(mmathPr) D(falt) D(panose) D(template) D(revtbl) \
    X(f) X(fcharset) X(cpg) X(red) X(green) X(blue) X(list) X(listlevel) X(levelnfc) \
    X(levelnfcn) X(listid) X(listoverride) X(ls) \
    X(plain) X(b) X(i) X(ul) X(uld) X(uldash) X(uldashd) X(uldashdd) X(uldb) X(ulhwave) \
    X(ulldash) X(ulth) X(ulthd) X(ulthdash) X(ulthdashd) X(ulthdashdd) X(ulthldash) \
    X(ululdbwave) X(ulw) X(ulwave) X(ulnone) X(strike) X(striked) X(super) X(sub) \
    X(nosupersub) X(up) X(dn) X(corvinaup) X(fs) X(cf) X(highlight) X(cb) X(chcbpat) X(v) \
    X(pard) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(ri) X(fi) X(lin) X(rin) X(ilvl) \
    X(pnlvlblt) X(pnlvlbody) X(pnlvlcont) X(pnlvl) X(pndec) X(pnucrm) X(pnlcrm) X(pnucltr) \
    X(pnlcltr) X(pncard) X(pnord) X(pnordt) \
    X(par) X(sect) X(page) X(line) X(tab) X(cell) X(nestcell) X(row) X(nestrow) X(emdash) \
    X(endash) X(bullet) X(lquote) X(rquote) X(ldblquote) X(rdblquote) X(emspace) X(enspace) \
    X(qmspace) X(zwj) X(zwnj) X(ltrmark) X(rtlmark) X(u) X(uc) X(ansicpg) X(deff) X(ansi) \
    X(mac) X(pc) X(pca) \
    X(pngblip) X(jpegblip) X(wmetafile) X(emfblip) X(picw) X(pich) X(picwgoal) X(pichgoal) \
    X(picscalex) X(picscaley) X(shpleft) X(shptop) X(shpright) X(shpbottom)

// The control words the reader acts on, found by name. Every control word of a file goes
// through lookup(), so it is a flat open-addressing table, built once.
class RtfKeywords {
public:
#define RTF_ENUM(name) k_##name,
    enum Kw : int { k_unknown, RTF_KEYWORDS(RTF_ENUM, RTF_ENUM) k_firstPlain };
#undef RTF_ENUM

    struct Info { Kw kw; bool destination; };

    static Info lookup(std::string_view word);
};
