#pragma once
// A CF-e draft checked and sent to the SAT ("Transmitir" of the preparation window, without the
// window), and what the device's answer makes of its row.
//
// In order: the draft must be "PR"; a draft whose last send went unanswered (its session kept in
// CM_NUM_SESSAO) is first asked of the device by that session, and a CF-e the device issued then
// is stored without sending again (one draft, one CF-e); from 2026 on (the fiscal clock's today)
// nothing more is sent, the CF-e's end told (TConfigSAT::RecusaNovoCFe); the sale XML is written and kept with
// the new session (committed before the call, so a reply lost on the way still names it) and in
// "XMLSAT.xml"; the check of the device, then the sale. The authorised CF-e goes to a file
// (XML/SAT/<key>.xml) before its row is posted "EM" by a conditional update; a post that fails is
// tried once more and then told plainly with the file's name, the session kept so the next
// "Transmitir" stores it. The draft is taken for its send by a conditional update (still "PR",
// its session the one consulted, no send in course since CM_DAT_SESSAO): a second station
// pressing "Transmitir" meanwhile is told and sends nothing, so one draft is never issued twice.
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

namespace ValidacaoSAT {

struct TProblema {
    QString sAba, sCampo, sValidacao;
};
// The basic check of the VALIDAÇÃO page: the buyer, the delivery, the product items and the
// card payments; services are not checked. Empty when nothing was found.
QList<TProblema> ValidarSAT(const QVariantMap& cfe, const QList<QVariantMap>& itens, const QList<QVariantMap>& pagamentos);

} // namespace ValidacaoSAT

class TTransmissaoSAT {
public:
    explicit TTransmissaoSAT(TDMPrincipal& principal) : m_p(principal) {}

    // The sale XML of the draft as it stands (settings, company and rows read afresh).
    QString GeraXmlSAT(int iCodSAT);
    // True once the CF-e is "EM" (sent now or recovered); false with the reason told and the
    // draft still "PR".
    bool Transmitir(int iCodSAT);
    // How long a send in course keeps others off its draft: above the manager road's two waits
    // and the library's own limits, so that only a station that died in a send leaves it.
    static constexpr int kSegundosEnvio = 90;
    // Where the authorised CF-e of a key is kept beside the program.
    QString ArquivoAutorizado(const QString& sChave) const;

private:
    bool grava(int iCodSAT, const QString& sXml, const QString& sChave);
    TDMPrincipal& m_p;
};
