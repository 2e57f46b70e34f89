#pragma once
// The ESC/POS writer of the fiscal receipts: lines in a small markup turned into the printer's
// command bytes, the QR-code and Code-128 blocks, all kept in memory and sent in one write per
// copy to a roll printer through the text printer's outputs (PrintGNRDialog: a device,
// "tcp://host:9100", "cups:QUEUE", a file). It knows nothing of fiscal documents: callers
// compose the text, widths and alignment.
//
//   TFrmEscPos escpos;
//   escpos.sCaminhoImpressora = sPorta;
//   escpos.AdicionaLinha(s("<center>DANFE NFC-e"));
//   escpos.AdicionaQRCode(sUrl);
//   escpos.Imprimir(); // TErroImpressora when the printer cannot be reached
//
// The tags of AdicionaLinha, replaced wherever they stand: <b> </b> <left> <right> <center> <cut>
// <large> </large> <normal> <small>. No initialise command is ever sent, so a justification or
// font set by a tag stays in force on the printer until another tag changes it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// A content AdicionaBarras128c or Int2TB cannot take; the buffer is left as it was.
class TErroEscPos : public std::invalid_argument {
public:
    explicit TErroEscPos(const QString& sTexto);
    QString Texto() const { return m_texto; }

private:
    QString m_texto;
};

class TFrmEscPos {
public:
    // The receipt, one entry per adding call, already in the printer's bytes (text in
    // Windows-1252, a character it lacks as "?"): a command byte is never mistaken for a letter
    // of the code page. An entry may hold line feeds of its own.
    QList<QByteArray> FBuffer;
    // The port or path the receipt goes to; set before Imprimir.
    QString sCaminhoImpressora;
    // Extra copies: 0 prints once, a negative number prints nothing.
    int iCopias = 0;

    void AdicionaLinha(const QString& sTexto);
    // One entry that prints the text as a QR code: model 2, module of 4 dots, level L.
    void AdicionaQRCode(const QString& sConteudo);
    // One entry that prints up to 44 digits as Code 128 set C (left-padded with zeros, a longer
    // content cut to its first 44); anything but digits raises TErroEscPos.
    void AdicionaBarras128c(const QString& sConteudo);
    // Low and high byte of a number from 0 to 65535; TErroEscPos outside.
    static QByteArray Int2TB(int AInteger);
    // The QR block of AdicionaQRCode with the module size given (the Daruma markup asks for its
    // own): its bytes, the content in Windows-1252.
    static QByteArray BlocoQRCode(const QString& sConteudo, int iModulo = 4);
    // The bytes of AdicionaBarras128c: Code 128 set C of the digits (throws TErroEscPos for any
    // other character).
    static QByteArray BlocoBarras128c(const QString& sConteudo);

    // The whole buffer as one copy is sent: every entry followed by CR LF.
    QByteArray Bytes() const;
    // Sends the receipt iCopias + 1 times, each copy one document of one write, and lets the
    // buffer go. The printer's failure propagates as TErroImpressora (naming the port); a copy
    // is then either wholly sent or not at all by this side. Once printed the writer takes no
    // more lines.
    void Imprimir();

private:
    void exigeAberto() const;
    bool m_impresso = false;
};
