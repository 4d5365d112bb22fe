#!/bin/sh
# Writes pictures.fodt around photo.jpg, flag.gif and shapes.wmf.
b64() { base64 -w0 "$1"; }
cat > pictures.fodt <<FODT
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>Photo: <draw:frame draw:name="photo" text:anchor-type="as-char" svg:width="4cm" svg:height="3cm"><draw:image><office:binary-data>$(b64 photo.jpg)</office:binary-data></draw:image></draw:frame> end.</text:p>
  <text:p>Flag: <draw:frame draw:name="flag" text:anchor-type="as-char" svg:width="2.4cm" svg:height="1.6cm"><draw:image><office:binary-data>$(b64 flag.gif)</office:binary-data></draw:image></draw:frame> end.</text:p>
  <text:p>Enhanced: <draw:frame draw:name="enhanced" text:anchor-type="as-char" svg:width="4cm" svg:height="3cm"><draw:image><office:binary-data>$(b64 shapes.emf)</office:binary-data></draw:image></draw:frame> end.</text:p>
  <text:p>Shapes: <draw:frame draw:name="shapes" text:anchor-type="as-char" svg:width="4cm" svg:height="3cm"><draw:image><office:binary-data>$(b64 shapes.wmf)</office:binary-data></draw:image></draw:frame> end.</text:p>
 </office:text></office:body>
</office:document>
FODT
