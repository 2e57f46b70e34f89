#pragma once
// The RPS of one service order of a family whose preparation is the shared one (IPM, Acessor
// Público), without widgets: edited as a copy, written only by Salva; the retentions, base, ISS and
// net in cents; the number taken once, atomically, at the first send (NumeraRps).
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

enum class TTransicaoRpsNFSe;
class IMensagens;
class TDMPrincipal;

// A family's RPS table (with its key and codes), its settings table and the columns the window edits.
struct TRpsFamiliaNFSe {
    const TTabelaRpsNFSe& tabela;
    const char* sTabelaCfg;
    QStringList editaveis;
    bool bBaseServicos; // the ISS base is the services value (IPM), else less deductions and discount
};

class TPrepNFSeFamilia : public TLinhaRpsNFSe {
public:
    TPrepNFSeFamilia(TDMPrincipal& principal, const TRpsFamiliaNFSe& familia, IMensagens* mensagens = nullptr);
    virtual ~TPrepNFSeFamilia() = default;

    int iCodOs = -1;
    int iCodCli = -1;
    double dTotSv = 0;
    double dTotDesc = 0;

    bool Abre(int iCodRps);
    bool Salva();
    void Cancela();
    // The name of a municipality by its IBGE code (the row's service city when empty).
    QString Municipio(const QString& sCodigo = {}) const;
    QVariantMap Cfg() const;

    // "Recalcular" after its question (the row stays in edit).
    virtual void RecalcRPS() = 0;
    // "Excluir RPS" after its question; true when the row is gone.
    bool ExcluirRPS();
    // "Destinatário" / "Emitente": the service city becomes the taker's or the company's, saved.
    void LocalDoServico(bool bTomador);

protected:
    virtual void NovoRps() = 0;
    IMensagens& msg() { return m_msg; }
    // The retentions at the settings' rates of the services value, the base, the ISS at the
    // settings' rate, the net value.
    void calcula();
    // The next number of the settings' counter given to the row (date, time and the columns
    // named) unless it has one; one unit of work. False after its notice.
    bool numera(const QStringList& colunasNumero);
    // The row's state moved from one value to another by a conditional update, committed; false
    // when another station moved it first.
    bool muda(TTransicaoRpsNFSe t);
    void novaLinha();

    const TRpsFamiliaNFSe& m_f;
};

namespace FamiliasSimplesNFSe {
// The characters of a text that are in fora removed.
QString Sem(QString t, const QString& fora);
// The number in its shortest form with the decimal comma (150 gives "150", 12.5 gives "12,5").
QString Numero(double d);
// A file name made of letters, digits, "-" and "_" only (the others dropped).
QString NomeSeguro(const QString& sNome);
// A copy for diagnosis in the folder of the setting NFSe/PastaTeste, when it exists.
void CopiaTeste(const QString& sNome, const QByteArray& conteudo);
} // namespace FamiliasSimplesNFSe
