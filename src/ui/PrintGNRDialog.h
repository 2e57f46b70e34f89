#pragma once
// The text printer: raw bytes for roll (56, 75, 80, 89 mm) and matrix printers. Every caller fits
// its own lines to its paper's width; this only pads a line to a column, writes the printer's
// control sequences between the text and sends the bytes, in the printer's code page
// (Windows-1252 unless told otherwise: a character it lacks goes out as "?", control bytes below
// 32 unchanged), unchanged and in order, to where the path names (Porta gnrSet):
//   - "tcp://host:port" or "host:port": a raw network printer (port 9100 on most shop printers),
//     connected at BeginDOC (a few seconds at most), written as each operation runs, closed at
//     EndDoc;
//   - "cups:QUEUE" (or "cups://QUEUE"): a CUPS queue, sent in raw mode: the bytes are kept until
//     EndDoc, which hands them to "lp -d QUEUE -o raw"; the queue is a plain name of letters,
//     digits, ".", "-" and "_", anything else is refused;
//   - anything else: a device file (/dev/usb/lp0, /dev/lp0: under /dev it must exist) or a plain
//     file, created or truncated, written as each operation runs.
// "NÃO SELECIONADA" (no printer chosen for the printout) and an empty path are refused. The other
// ports: gnrLPT1/gnrLPT2 are /dev/lp0 and /dev/lp1, gnrCOM1/gnrCOM2 /dev/ttyS0 and /dev/ttyS1,
// gnrFile the file chosen in a save dialog, gnrConfigure the printer chosen in the print dialog
// (its CUPS queue, or its output file).
//
//   TPrintGNRDialog imp;
//   imp.PortaPar = sCaminho;
//   imp.BeginDOC(); imp.Reset(); imp.setNegrito(false);
//   imp.AddString(sLinha, 1); imp.WriteStr(); imp.CR(); imp.LF();
//   imp.Guilhotina(); imp.EndDoc();
//
// A printer that cannot be reached, a write that fails or a control sequence sent while no output
// is open throws TErroImpressora with a Portuguese text for the user naming the printer's path;
// nothing is retried here. A failure closes the output, so the same object prints again from the
// next BeginDOC.
#include "context/ImpressoraTexto.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

class QWidget;

class TErroImpressora : public std::runtime_error {
public:
    explicit TErroImpressora(const QString& sTexto);
    QString Texto() const { return m_texto; }

private:
    QString m_texto;
};

enum class TPortGNR { gnrLPT1, gnrLPT2, gnrCOM1, gnrCOM2, gnrFile, gnrConfigure, gnrSet };

class TPrintGNRDialog : public IImpressoraTexto {
public:
    TPrintGNRDialog();
    ~TPrintGNRDialog() override;
    TPrintGNRDialog(const TPrintGNRDialog&) = delete;
    TPrintGNRDialog& operator=(const TPrintGNRDialog&) = delete;

    // Stored only; they take effect at the next BeginDOC.
    TPortGNR Porta = TPortGNR::gnrSet;
    QString PortaPar;
    quint8 Comprimento = 0;            // page length in inches, sent by setSetPagina(true)
    QString CodePage = QStringLiteral("Windows-1252");
    QWidget* Pai = nullptr;            // parent of the file and printer dialogs of gnrFile/gnrConfigure

    void BeginDOC();
    void EndDoc();
    bool Aberto() const;
    // Appends the text so that it starts at iColuna (1-based): spaces first while the line holds
    // at most iColuna - 2 characters; otherwise the text goes right after what is there.
    void AddString(const QString& sTexto, int iColuna) override;
    void WriteStr() override;
    // One whole line: the text from iColuna, written and ended by CR LF.
    void EscreveLinha(const QString& sTexto, int iColuna = 1);
    void CR() override;
    void LF() override;
    void PulaPagina();
    void Reset();
    void Guilhotina();
    void Gaveta(const QString& sT1, const QString& sT2);
    void Gaveta2(const QString& sT1, const QString& sT2);
    void QRCode(const QString& sTexto);
    void TamanhoFonte(bool bPequena);
    static QByteArray Int2TB(int AInteger);
    // Whether BeginDOC would take the path as a plain file (no network printer, CUPS queue or
    // device under /dev), which it creates or truncates: for a caller that asks first.
    static bool ArquivoComum(const QString& sCaminho);
    // Command bytes a printer driver built itself, sent unchanged (no code page).
    void EnviaBytes(const QByteArray& bytes) { escreve(bytes); }
    void EnviaTeste() {}

    // The properties that send their control sequence at once (the output must be open).
    void setCompress(bool b);
    void setUmOitavo(bool b);
    void setUmSexto(bool b);
    void setSetDois(bool b);
    void setNDuzentos(bool b);
    void setDozeCPI(bool b);
    void setDezCPI(bool b);
    void setSetPagina(bool b);
    void setNegrito(bool b);
    bool Compress() const { return m_compress; }
    bool UmOitavo() const { return m_umOitavo; }
    bool UmSexto() const { return m_umSexto; }
    bool SetDois() const { return m_setDois; }
    bool NDuzentos() const { return m_nDuzentos; }
    bool DozeCPI() const { return m_dozeCPI; }
    bool DezCPI() const { return m_dezCPI; }
    bool SetPagina() const { return m_setPagina; }
    bool Negrito() const { return m_negrito; }

    // The line not yet written.
    QString Pendente() const { return m_linha; }

private:
    void escreve(const QByteArray& bytes);
    void escreveTexto(const QString& sTexto);
    void liga(bool& bCampo, bool b, const QByteArray& sequencia);
    void abre(const QString& sCaminho, bool bDispositivo);
    [[noreturn]] void falha(const QString& sTexto);
    struct TSaida;
    std::unique_ptr<TSaida> m_saida;
    QString m_linha;
    bool m_compress = false, m_umOitavo = false, m_umSexto = false, m_setDois = false, m_nDuzentos = false;
    bool m_dozeCPI = false, m_dezCPI = false, m_setPagina = false, m_negrito = false;
};
