#pragma once
#include <string_view>

// Keywords the reader acts on. D marks a destination (a group that takes its own course).
#define RTF_KEYWORDS(X, D) \
    D(fonttbl) D(colortbl) D(stylesheet) D(info) D(listtable) D(listoverridetable) D(listtext) \
    D(pntext) D(pn) D(field) D(fldinst) D(fldrslt) D(pict) D(shp) D(shpinst) D(shppict) \
    D(nonshppict) D(sp) D(sn) D(sv) D(shprslt) D(shptxt) D(object) D(objdata) D(result) \
    D(header) D(headerl) D(headerr) D(headerf) D(footer) D(footerl) D(footerr) D(footerf) \
    D(footnote) D(xe) D(tc) D(txe) D(annotation) D(atnid) D(atnauthor) D(corvinaobjfile) D(corvinapicsrc) \
    D(themedata) D(colorschememapping) D(datastore) D(latentstyles) D(pgdsctbl) D(rsidtbl) \
    D(generator) D(leveltext) D(levelnumbers) D(listname) D(pntxta) D(pntxtb) D(bkmkstart) \
    D(bkmkend) D(fldtype) D(xmlnstbl) D(mmathPr) D(falt) D(panose) D(template) D(revtbl) \
    D(title) D(author) \
    D(atrfstart) D(atrfend) \
    X(posx) X(posy) X(posxc) X(posxi) X(posxo) X(posxr) X(posxl) X(posyc) X(posyin) X(posyout) \
    X(posyb) X(posyt) X(posyil) X(posnegx) X(posnegy) X(absw) X(absh) X(phmrg) X(phpg) X(phcol) \
    X(pvmrg) X(pvpg) X(pvpara) X(dxfrtext) X(dfrmtxtx) X(dfrmtxty) X(nowrap) X(overlay) \
    X(wrapdefault) X(wraparound) X(wraptight) X(wrapthrough) X(abslock) X(absnoovrlp) \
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
    X(intbl) X(itap) X(trowd) X(cellx) X(trql) X(trqr) X(trqc) X(trleft) X(trgaph) X(clmgf) \
    X(clmrg) X(clvmgf) X(clvmrg) X(clcbpat) X(clcfpat) X(clshdng) X(clbrdrt) X(clbrdrl) \
    X(clbrdrb) X(clbrdrr) X(trbrdrt) X(trbrdrl) X(trbrdrb) X(trbrdrr) X(brdrs) X(brdrth) \
    X(brdrsh) X(brdrhair) X(brdrdb) X(brdrdot) X(brdrdash) X(brdrnone) X(brdrnil) X(brdrw) \
    X(brdrcf) D(nesttableprops) D(nonesttables) \
    X(pngblip) X(jpegblip) X(wmetafile) X(emfblip) X(picw) X(pich) X(picwgoal) X(pichgoal) \
    X(picscalex) X(picscaley) X(shpleft) X(shptop) X(shpright) X(shpbottom) \
    X(s) X(outlinelevel) X(scaps) X(caps) X(rtlpar) X(ltrpar) X(sb) X(sa) X(sl) X(slmult) \
    X(tx) X(tb) X(tqr) X(tqc) X(tqdec) X(tldot) X(tlmdot) X(tlhyph) X(tlul) X(tlth) X(tleq) X(pagebb) \
    X(sectd) X(sbknone) X(lndscpsxn) X(pgwsxn) X(pghsxn) X(paperw) X(paperh) X(margl) X(margr) \
    X(margt) X(margb) X(landscape)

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
