#pragma once
// The Daruma non-fiscal thermal printers. TDarumaFramework is the maker framework's four calls as
// this system makes them: our own layer, which turns the text and its markup ("<gui></gui>" the
// cut, "<b>" bold, "<ce>" centred, "<qrcode>" a QR code) into the printer's command bytes and
// sends them through the text printer's outputs (PrintGNRDialog). Its port is the text of
// DarumaFramework.ini beside the program (a device, "tcp://host:9100", "cups:QUEUE"),
// /dev/usb/lp0 without it.
// TFrmComunicaDaruma is the driver of every Daruma receipt; with DarumaRede.ini beside the program
// it prints nothing itself and leaves each receipt in the spool folder that file names.
// ImpressoraDaruma::ImprimeRecibo does the whole receipt with its messages.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class TDMPrincipal;
class TPrintGNRDialog;

class TDarumaFramework {
public:
    TDarumaFramework();
    ~TDarumaFramework();
    // Each returns 1 on success; Erro() says why not.
    int eBuscarPortaVelocidade();
    int iImprimirTexto(const QString& sTexto, int iTamanho);
    int iEnviarBMP(const QString& sArquivo);
    int rStatusImpressora();
    void Descarrega(); // ends the document and lets the port go
    QString Erro() const { return m_erro; }
    static QString Porta();

private:
    int falha(const QString& sErro);
    int envia(const QByteArray& bytes);
    std::unique_ptr<TPrintGNRDialog> m_imp;
    QString m_erro;
};

// "Comunicando..." / "Imprimindo em Rede..." while the driver works.
class TFrmMsgDaruma : public QDialog {
    Q_OBJECT
public:
    TFrmMsgDaruma(TDMPrincipal& principal, QWidget* parent = nullptr);
    explicit TFrmMsgDaruma(QWidget* parent = nullptr);
    QLabel* PANEL = nullptr;
    void Mostra(const QString& sTexto);
};

class TFrmComunicaDaruma {
public:
    TFrmComunicaDaruma();
    ~TFrmComunicaDaruma();

    bool bEmRede = false;
    QString sCaminhoRede;
    int iRetorno = 0;
    QStringList Memo1;

    bool ComunicacaoOK();
    bool ImprimeTexto(const QString& sTexto);
    bool ImprimeBMP(const QString& sArquivo);
    int StatusImpressora();
    // Ends the receipt: network mode writes the spool file (throws TErroImpressora when its
    // folder cannot be written); then the port goes.
    void Fecha();
    QString Erro() const { return m_lib ? m_lib->Erro() : QString(); }
    QString ArquivoSpool() const { return m_arquivo; }

private:
    std::unique_ptr<TDarumaFramework> m_lib;
    std::unique_ptr<TFrmMsgDaruma> cMensagem;
    QString m_arquivo;
    bool m_fechado = false;
};

namespace ImpressoraDaruma {
inline const char* const kCorte = "\n\n\n<gui></gui>";
// One receipt: the blocks, then the cut block unless the last block already ends with the cut.
// A printer that does not answer, or stops answering part-way, is told under "ERRO" and the
// receipt can be printed again. True when printed (or left in the spool folder).
bool ImprimeRecibo(TDMPrincipal& principal, const QStringList& blocos);
} // namespace ImpressoraDaruma
