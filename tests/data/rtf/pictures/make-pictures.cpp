// Writes the pictures of pictures.fodt: photo.jpg (Qt's JPEG writer), flag.gif, shapes.wmf and
// shapes.emf (encoded here byte by byte, so nothing else shapes them).
// Build: g++ -std=c++17 -fPIC make-pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o make-pictures
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

static void le16(QByteArray &b, int v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); }
static void le32(QByteArray &b, quint32 v) { le16(b, v & 0xFFFF); le16(b, v >> 16); }

// A GIF with 8-bit codes and a clear code every 254 pixels, so the codes stay 9 bits wide.
static QByteArray gif()
{
    const int w = 90, h = 60;
    QByteArray b = "GIF89a";
    le16(b, w); le16(b, h);
    b += char(0x81); b += char(0); b += char(0); // global table of 4 colours
    const unsigned char table[] = {0x00, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0};
    b.append(reinterpret_cast<const char *>(table), sizeof table);
    b += ','; le16(b, 0); le16(b, 0); le16(b, w); le16(b, h); b += char(0);
    b += char(8);
    QByteArray codes;
    quint32 acc = 0; int bits = 0;
    auto put = [&](int code) {
        acc |= quint32(code) << bits; bits += 9;
        while (bits >= 8) { codes += char(acc & 0xFF); acc >>= 8; bits -= 8; }
    };
    int run = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (run % 254 == 0) put(256);
            put(x / 30);
            ++run;
        }
    put(257);
    if (bits) codes += char(acc & 0xFF);
    for (int i = 0; i < codes.size(); i += 255) {
        const int n = qMin(255, int(codes.size() - i));
        b += char(n); b += codes.mid(i, n);
    }
    b += char(0); b += ';';
    return b;
}

// A placeable WMF, 400 x 300 units at 254 units an inch (4 cm x 3 cm): a red rectangle with a
// black border and a blue ellipse on white.
static QByteArray wmf()
{
    QByteArray recs;
    auto rec = [&](int fn, std::initializer_list<int> params) {
        le32(recs, 3 + quint32(params.size())); le16(recs, fn);
        for (int p : params) le16(recs, p);
    };
    rec(0x020B, {0, 0});              // SETWINDOWORG
    rec(0x020C, {300, 400});          // SETWINDOWEXT
    rec(0x02FC, {0, 0xFFFF, 0x00FF, 0}); // white brush
    rec(0x012D, {0});
    rec(0x02FA, {5, 0, 0, 0, 0});     // null pen
    rec(0x012D, {1});
    rec(0x041B, {300, 400, 0, 0});    // background
    rec(0x02FC, {0, 0x10D0, 0x0010, 0}); // red brush (0x001010D0)
    rec(0x012D, {2});
    rec(0x02FA, {0, 4, 0, 0, 0});     // black pen, 4 wide
    rec(0x012D, {3});
    rec(0x041B, {180, 240, 20, 20});
    rec(0x02FC, {0, 0x4010, 0x00D0, 0}); // blue brush (0x00D04010)
    rec(0x012D, {4});
    rec(0x012D, {1});                 // null pen again
    rec(0x0418, {280, 380, 100, 180});
    rec(0x0000, {});
    QByteArray head;
    le16(head, 1); le16(head, 9); le16(head, 0x0300);
    le32(head, quint32((18 + recs.size()) / 2)); le16(head, 5); le32(head, 8); le16(head, 0);
    QByteArray place;
    le32(place, 0x9AC6CDD7); le16(place, 0);
    le16(place, 0); le16(place, 0); le16(place, 400); le16(place, 300); le16(place, 254); le32(place, 0);
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(uchar(place[i]) | (uchar(place[i + 1]) << 8));
    le16(place, sum);
    return place + head + recs;
}

// The same drawing as an EMF: 400 x 300 pixels on a 4 cm x 3 cm frame.
static QByteArray emf()
{
    QByteArray recs;
    int count = 1;
    auto rec = [&](quint32 type, std::initializer_list<quint32> params) {
        le32(recs, type); le32(recs, 8 + 4 * quint32(params.size()));
        for (quint32 p : params) le32(recs, p);
        ++count;
    };
    rec(39, {1, 0, 0x001010D0, 0});     // CREATEBRUSHINDIRECT: red
    rec(37, {1});                       // SELECTOBJECT
    rec(38, {2, 0, 4, 0, 0x00000000});  // CREATEPEN: black, 4 wide
    rec(37, {2});
    rec(43, {20, 20, 240, 180});        // RECTANGLE
    rec(39, {3, 0, 0x00D04010, 0});     // blue
    rec(37, {3});
    rec(37, {0x80000008});              // stock NULL_PEN
    rec(42, {180, 100, 380, 280});      // ELLIPSE
    rec(14, {0, 16, 20});               // EOF
    QByteArray head;
    le32(head, 1); le32(head, 88);
    for (quint32 v : {0u, 0u, 399u, 299u}) le32(head, v);      // bounds, pixels
    for (quint32 v : {0u, 0u, 3999u, 2999u}) le32(head, v);    // frame, 0.01 mm
    le32(head, 0x464D4520); le32(head, 0x10000);
    le32(head, 88 + quint32(recs.size())); le32(head, quint32(count));
    le16(head, 4); le16(head, 0);
    le32(head, 0); le32(head, 0); le32(head, 0);
    le32(head, 1000); le32(head, 750); le32(head, 100); le32(head, 75); // 10 pixels a mm
    return head + recs;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QImage photo(160, 120, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, 160, 120);
    g.setColorAt(0, QColor(0x20, 0xa0, 0x60));
    g.setColorAt(1, QColor(0xf0, 0xd0, 0x20));
    p.fillRect(photo.rect(), g);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(60, 50), 30, 30);
    p.end();
    photo.save("photo.jpg", "JPEG", 85);
    for (auto [name, data] : {std::pair{"flag.gif", gif()}, std::pair{"shapes.wmf", wmf()},
                              std::pair{"shapes.emf", emf()}}) {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    return 0;
}
