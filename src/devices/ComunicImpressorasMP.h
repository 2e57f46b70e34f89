#pragma once
// The Bematech MP thermal printers. TMP2032 is the maker library's calls as this system makes
// them: our own layer, which builds the printer's command bytes (ESC/POS, which the MP line takes)
// and sends them through the text printer's outputs (PrintGNRDialog: a device, "tcp://host:9100",
// "cups:QUEUE"). TFrmComunicImpressorasMP is the driver every Bematech receipt goes through: it
// is given one configuration's settings, and a port holding "\\" (a network path) makes it leave
// the receipt as a text file in that path's spool folder instead (SpoolImpressao).
//
//   TFrmComunicImpressorasMP mp;
//   mp.DefineConfiguracao(cfg);
//   if (mp.AbreComunicacao()) { mp.ImprimeReco(sBloco); mp.Guilhotina(mp.iPulaLinhas); }
//
// ImpressoraBematech::ImprimeRecibo does the whole receipt with its retry and messages; it is what
// the cash documents and every other Bematech receipt call.
#include "devices/ConfigsBematech.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;

class TMP2032 {
public:
    TMP2032();
    ~TMP2032();
    // Each returns 1 on success; otherwise Erro() says why.
    int ConfiguraModeloImpressora(int iModelo);
    int IniciaPorta(const QString& sPorta);
    int AjustaLarguraPapel(int iMilimetros);
    int BematechTX(const QString& sTexto);
    int AcionaGuilhotina(int iModo); // 1 full cut, 0 partial
    int FechaPorta();
    int ConfiguraCodigoBarras(int iAltura, int iLargura, int iPosicao, int iFonte, int iMargem);
    // Symbology 1..13 as the configuration's CM_MOD_ELO_BAR; PDF417 (10) takes its four numbers.
    int ImprimeCodigoBarras(int iSimbologia, const QString& sCodigo, int p1 = 4, int p2 = 3, int p3 = 2, int p4 = 0);
    int ImprimeBmpEspecial(const QString& sArquivo, int iX, int iY, int iAngulo);
    QString Erro() const { return m_erro; }
    // The output a port name stands for: COM1..COM6 the serial devices, USB the first USB
    // printer, LPT1/LPT2 the parallel ones; anything else as typed.
    static QString CaminhoDaPorta(const QString& sPorta);

private:
    int falha(const QString& sErro);
    int envia(const QByteArray& bytes);
    std::unique_ptr<TPrintGNRDialog> m_imp;
    int m_modelo = -1;
    int m_altura = 162, m_largura = 1, m_posicao = 2, m_fonte = 0, m_margem = 0;
    QString m_erro;
};

class TFrmComunicImpressorasMP {
public:
    TFrmComunicImpressorasMP();
    ~TFrmComunicImpressorasMP();

    // The ten settings of one configuration.
    void DefineConfiguracao(const TCfgImpMp& cfg);
    QString sPorta;
    int iModelImp = 7;
    int iMilimetrosPapel = 76;
    int iAlturaBarras = 162;
    int iLrgBarras = 1;
    int iPosCaracteresBarras = 2;
    int iFonte = 0;
    int iMargem = 5;
    int iModeloBarra = 0;
    int iPulaLinhas = 0;

    int iRetorno = 0;
    QString sImpressao;
    bool bInicia = true;
    QStringList Memo1; // the spool document of network mode

    bool EmRede() const { return sPorta.contains(QStringLiteral("\\\\")); }
    bool AbreComunicacao();
    bool DefineModelo(int iModelo);
    bool IniciaPortaImp();
    bool AjustaMMdoPapel(int iMilimetros);
    void ImprimeReco(const QString& sTexto);
    // Ends the receipt: feeds, cuts and closes the port; network mode writes the spool file
    // (throws TErroImpressora when its folder cannot be written).
    void Guilhotina(int iLinhas);
    bool ImprimeBarrasReco(const QString& sCodigo);
    bool ImprimeCode128Reco(const QString& sCodigo);
    void ImprimirBitmap(const QString& sArquivo);
    bool ImprimeBarras(const QString& sCodigo);
    void ImprimeQRCode(const QString&, int, int, int, int, int) {}
    // Network mode: the notice "Faça o teste no gerenciador de impressões." and false.
    bool TesteComunica(class IMensagens& msg);
    bool TesteImpressao(IMensagens& msg);

    // Why the last operation failed (the library's or the spool's reason).
    QString Erro() const;
    // The spool file the last network receipt was written to.
    QString ArquivoSpool() const { return m_arquivo; }

private:
    bool ok(int iResultado);
    bool barras(const QString& sCodigo);
    TMP2032 m_lib;
    QString m_arquivo;
};

namespace ImpressoraBematech {
// One receipt on configuration iCfg: blocks of 48-column lines, then the cut. A configuration that
// is gone, or a printer that does not answer twice, is told under "ERRO"; the receipt can then be
// printed again. True when it was printed (or left in the spool folder). sBarras, when given, is
// printed after the blocks as the configuration's barcode; a code the printer refuses is left out.
bool ImprimeRecibo(TDMPrincipal& principal, int iCfg, const QStringList& blocos, const QString& sBarras = {});
// Milliseconds before the second attempt to open the printer.
inline int EsperaNovaTentativa = 1000;
inline const char* const kFalha = "FALHA ao imprimir. Verifique as CONFIGURAÇÕES/COMUNICAÇÃO e tente novamente.";
} // namespace ImpressoraBematech
