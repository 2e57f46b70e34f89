// ReenviaNFEDPEC: an NF-e authorised in DPEC contingency sent again in normal mode. The XML
// signed in contingency becomes the document's XML of the send again, and from there the send
// is that of an attempt whose answer never came: the key is consulted first (an earlier re-send
// whose reply was lost is found there, not sent twice) and the very bytes go only when the
// authority does not know them; the receipt puts the batch row in "EV" as any send does.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

#include <memory>

bool TFrmNovoModuloNFE::ReenviaNFEDPEC(const QString& idLote, int iCodCabNFE)
{
    MemoEnvio.clear();
    MemoRetorno.clear();
    const QSqlDatabase db = Principal().DBAUTO();
    int iTipEmi = 1;
    QByteArray xmlDpec;
    {
        auto progresso = std::make_unique<TFrmMsgNFE>();
        progresso->SetMensagem(s("Reenviando NFE"));
        progresso->show();
        progresso->repaint();
        try {
            QSqlQuery q = Sql::Consulta(db, s("SELECT CM_TIP_EMI, CM_XML_DPEC FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                        {iCodCabNFE});
            if (q.next()) {
                iTipEmi = q.value(0).isNull() ? 1 : q.value(0).toInt();
                xmlDpec = q.value(1).toByteArray();
            }
            const QString chave = XmlGuardadoNFe::ChaveDoXml(QString::fromUtf8(xmlDpec));
            if (xmlDpec.trimmed().isEmpty() || chave.isEmpty()) {
                progresso->close();
                Mensagens().Aviso(s("A NF-e não possui o XML assinado em contingência DPEC."), kAviso);
                return false;
            }
            TUnitOfWork u(db);
            ExecutaComando(db,
                           s("UPDATE TAB_CAB_DANFE SET ") + XmlGuardadoNFe::ColunaEnvio(iTipEmi)
                               + s(" = ?, CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"),
                           {xmlDpec, chave, iCodCabNFE});
            u.Confirma();
        } catch (const TErroBanco& erro) {
            progresso->close();
            Mensagens().Aviso(erro.Mensagem(), kAviso);
            return false;
        }
        progresso->close();
    }
    const bool bEnviou = ReenviaPendenteNFE(idLote, iCodCabNFE);
    if (!bEnviou) {
        // A refusal takes a normal send back to prepared; this document stays what the DPEC
        // contingency made it, authorised, and may be re-sent again.
        TUnitOfWork u(db);
        TLoteNFe(Principal()).Passa(TTransicaoLoteNFe::RetornoDpec, iCodCabNFE);
        u.Confirma();
    }
    return bEnviou;
}
