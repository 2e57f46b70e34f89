#pragma once
// The main window's composed background (TAB_PLANO_FUNDO, one row): a text and a picture in one
// of five models, with the text's font, colour and alignment and the background colour. The
// composer shows and edits it; applying it writes the model's picture as IMG_FUNDO.BMP, which
// the main window shows over its launcher.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

class TDMPrincipal;

namespace PlanoFundo {

struct TDados {
    int iCodigo = 1;
    int iModelo = 4; // 1 text; 2 picture, text below; 3 picture, text above; 4 text over the picture; 5 picture
    QString sTexto = QStringLiteral("ZAVOR");
    QString sAlinhamento = QStringLiteral("taCenter"); // "taCenter", "taLeftJustify", "taRightJustify"
    QString sFonte = QStringLiteral("Tahoma,15,[]");   // name "," size "," style set
    QString sCorTexto = QStringLiteral("080000");       // RRGGBB
    QString sCorFundo;                                  // RRGGBB; empty until the first change
    bool bProporcional = false;
    bool bCentralizado = false;
    bool bEsticado = false;
    QByteArray imagem; // BMP
};

// The row, made with the defaults when the table has none (two stations opening at once still
// make one row).
TDados Abre(TDMPrincipal& principal);
// Every column written in one transaction.
void Grava(TDMPrincipal& principal, const TDados& d);

// "Tahoma,15,[fsBold]" → the font (the default font for a text of another form); a name
// cannot hold ",", so one is written without it.
QFont Fonte(const QString& sFonte);
QString TextoFonte(const QFont& f);
// Qt's alignment for the stored name, and back; an unknown name gives nothing (leaves it).
Qt::Alignment Alinhamento(const QString& sAlinhamento, bool* bConhecido = nullptr);
QString NomeAlinhamento(Qt::Alignment a);

// The picture the composer writes and the main window shows (the installation folder's, for
// the server's shared program and a PC's own alike).
QString ArquivoSaida();

} // namespace PlanoFundo
