// Written by tools/draw_box_pictures.py; run it again to change the pictures.
#include "print/quotation_document.h"

namespace quotaris {

// Returns a complete img element with its PNG embedded as a data URI, so the document needs no
// image file beside it. appendValueContent() adds it to the output as it stands; passing it
// through appendEscaped() would print the tag as text.
const std::string& tickedBoxPicture() {
    static const std::string picture =
        "<img width=\"14\" height=\"14\" alt=\"\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADMAAAA"
        "zCAYAAAA6oTAqAAABbklEQVR42u2a4Q2DIBCFGYERHIERGMVR2IARHIURGMERHKHlhyaEeAicnEB4yf1pivK1PO5ZytjU1NTUg4S"
        "rzdXu6kdY+3lf8QYEd6WJAaDS53yKQWwjIFfZUiANXEwRlgW+oWyP+Bc4XMmP/CrP+/vzyfLQFgyWH29AMpjPljN4D5ZWC7LBLpc"
        "s/1NQxJNePM8s3usqmFfzMCLwx+EBdQXDgaaseoQxQG/pDgZKGd0tszXS8deeNgBx0xChTt80DI+kcHPz/qZhTCT2855gYoaHcle"
        "TMKmGrw4DRY0ahq8Ks9xEDVHR8FVhVOYaxxqeHCYVSCPGkiyz1EmVGr76BiAygTCGJ9maU4GwhifrMylAWMOTNs0Y0O8Fw5MngFy"
        "glZWLJM6kAmmGE1k2ewIyDC/SoAkBlRr+89QskPmtKZg3knVTMLVUDDPUb81DnQIMdT4DPYN0eXJ2pd5hzjQvoCFOm0MPdf8/gKm"
        "pqYH1B+jZv6NHBSehAAAAAElFTkSuQmCC\">";
    // The string is built on the first call and lives until the program ends, so the returned
    // reference stays valid and later calls cost nothing.
    return picture;
}

// The counterpart for a yes/no row that isn't ticked, built the same way. Both show at 14 by 14,
// so the rows keep one look.
const std::string& emptyBoxPicture() {
    static const std::string picture =
        "<img width=\"14\" height=\"14\" alt=\"\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADMAAAA"
        "zCAYAAAA6oTAqAAAA6klEQVR42u3ayw2DMBBFUZfgEijBJbkEl0BnLsGluARHb4E0iiCCJOIzuiN5CfMO2CwyCcNRBTBgwPwf01o"
        "bOecxTdMIIZy21E991f9nTO99lFJOBWwt5VCerzC6MKV0C8iylOcTaBOz9kZ0s3meT1trD1O5DmG0R+0NYoyj1nrJoVZf9bd5ts7"
        "QKkaHzl58FcSCbB7l242xXy296juU3XLKtxtjn4L27h1KOWwuMGDAgAEDBgwYMGDAgAEDBgwYMGDAgHGIcfVbs6spgKv5jMrN5Ez"
        "laqa5gFxMm9/P0OP/B/C0AgMGzLF6AU1jy8fOy7KNAAAAAElFTkSuQmCC\">";
    return picture;
}

}  // namespace quotaris
