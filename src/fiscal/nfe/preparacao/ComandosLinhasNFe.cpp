#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "pickers/CadastroDoItem.h"

#include "core/Dinheiro.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PagamentosNota.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QScopeGuard>

namespace {

QString colComandosLinhas(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

TRegistroNFe& servicoComandosLinhas(TPrepNFe& prep, int iChave)
{
    for (TRegistroNFe& r : prep.Documento().Servicos())
        if (r.Chave() == iChave)
            return r;
    throw TErroProgramacao(QStringLiteral("linha %1 da NF-e não está no documento").arg(iChave));
}

} // namespace

namespace ComandosLinhasNFe {

void RemoveLinha(TPrepNFe& prep, const QString& sTipo, int iCodItem)
{
    TDocumentoNFe& doc = prep.Documento();
    try {
        TUnitOfWork uow(prep.Db());
        // A product line takes its import additions with it: none may point at a line that is gone.
        if (sTipo == kLinhaProduto)
            Sql::Consulta(prep.Db(), QStringLiteral("DELETE FROM TAB_ADICOES_II WHERE CM_COD_DANFE = ? AND CM_COD_ITE_DANFE = ?"),
                          {doc.CodDanfe(), iCodItem});
        doc.RemoveLinha(sTipo, iCodItem);
        prep.PedeRecalculo();
        PagamentosNota::AjustaAoTotal(prep);
        uow.Confirma();
    } catch (...) {
        // The line is back in the database: the lists show what it holds.
        doc.RecarregaLinhas();
        throw;
    }
}

int IncluiServico(TPrepNFe& prep, int iCodSv)
{
    const QVariantMap sv = Sql::PrimeiraLinha(prep.Db(), QStringLiteral("SELECT * FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {iCodSv});
    if (sv.isEmpty())
        return 0;
    TDocumentoNFe& doc = prep.Documento();
    const bool bPermitia = prep.bPermiteInsert;
    const auto volta = qScopeGuard([&] { prep.bPermiteInsert = bPermitia; });
    try {
        TUnitOfWork uow(prep.Db());
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoServico();
        prep.bPermiteInsert = bPermitia;
        const int iChave = l.Chave();
        const auto valor = [&](const char* c) { return sv.value(colComandosLinhas(c)); };
        l.Define(colComandosLinhas("CM_UNI_DAD"), QStringLiteral("SV"));
        l.Define(colComandosLinhas("CM_QTD_VND"), 1);
        l.Define(colComandosLinhas("CM_QTD_TRIB"), 1);
        l.Define(colComandosLinhas("CM_COD_PAIS_SV_SV"), QStringLiteral("1058"));
        l.Define(colComandosLinhas("CM_IND_TOT"), 1);
        l.Define(colComandosLinhas("CM_TOT_DESCONTO"), 0);
        l.Define(colComandosLinhas("CM_CALC_PADRAO"), QStringLiteral("S"));
        l.Define(colComandosLinhas("CM_CALC_AUTO"), QStringLiteral("S"));
        l.Define(colComandosLinhas("CM_COD_PROD"), valor("CM_COD_SVS"));
        l.Define(colComandosLinhas("CM_DES_PROD"), valor("CM_NOM_SV"));
        l.Define(colComandosLinhas("CM_COD_EST"), iCodSv);
        l.Define(colComandosLinhas("CM_COD_SV"), valor("CM_COD_SV_NFE"));
        for (const char* c : {"CM_POR_CNT_TRIB", "CM_FONTE_TRIB", "CM_IND_ISS_SV", "CM_IND_INCENT_SV", "CM_NUM_PROC_SV"})
            l.Define(colComandosLinhas(c), valor(c));
        if (!valor("CM_COD_LST_SV").toString().trimmed().isEmpty())
            l.Define(colComandosLinhas("CM_ITE_LST_SV_ISSQN"), valor("CM_COD_LST_SV"));
        const TCentavos vServico = TCentavos::DeColuna(valor("CM_VAL_SV"));
        for (const char* c : {"CM_VAL_UNI", "CM_VAL_UNI_TRIB", "CM_VAL_TOT", "CM_BC_ISSQN"})
            l.DefineCentavos(colComandosLinhas(c), vServico);
        l.Define(colComandosLinhas("CM_ALQ_ISSQN"), 0);
        l.Define(colComandosLinhas("CM_TOT_ISSQN"), 0);
        // The rules may read the lists again: the line is found by its key each time.
        prep.Outros().PreencheISSQN(servicoComandosLinhas(prep, iChave));
        prep.ICMS().PreencheCFOPSV(servicoComandosLinhas(prep, iChave));
        prep.PisCofins().PreenchePISSV(servicoComandosLinhas(prep, iChave));
        prep.PisCofins().PreencheCOFINSSV(servicoComandosLinhas(prep, iChave));
        prep.GravaServico(servicoComandosLinhas(prep, iChave));
        uow.Confirma();
        return iChave;
    } catch (...) {
        // Nothing was kept: the list loses the line it was given.
        doc.RecarregaLinhas();
        throw;
    }
}

bool ValorISSQN(TRegistroNFe& linha)
{
    const double dBase = linha.Numero(colComandosLinhas("CM_BC_ISSQN"));
    const double dAliq = linha.Numero(colComandosLinhas("CM_ALQ_ISSQN"));
    if (dBase <= 0 || dAliq <= 0)
        return false;
    linha.DefineNumero(colComandosLinhas("CM_TOT_ISSQN"), dBase * dAliq / 100.0);
    return true;
}

QString MunicipioDestinatario(TPrepNFe& prep, bool bIncidencia)
{
    const TRegistroNFe& cab = prep.Documento().Cabecalho();
    struct TParte {
        const char* sColuna;
        const char* sSql;
    };
    const TParte cliente{"CM_COD_CLI", "SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"};
    const TParte fornecedor{"CM_COD_FOR", "SELECT CM_COD_MUN FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"};
    const TParte seguradora{"CM_COD_SEG", "SELECT CM_COD_MUN FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"};
    // In the order the party wins: the first present one.
    const QList<TParte> partes = bIncidencia ? QList<TParte>{cliente, fornecedor} : QList<TParte>{seguradora, fornecedor, cliente};
    for (const TParte& p : partes) {
        const int iCod = cab.Inteiro(colComandosLinhas(p.sColuna));
        if (iCod > 0)
            return Sql::Primeiro(prep.Db(), QString::fromLatin1(p.sSql), {iCod}).toString().trimmed();
    }
    return {};
}

QList<QVariantMap> Adicoes(TPrepNFe& prep, int iCodDanfe, int iCodItem)
{
    return Sql::Linhas(prep.Db(),
                       QStringLiteral("SELECT * FROM TAB_ADICOES_II WHERE CM_COD_DANFE = ? AND CM_COD_ITE_DANFE = ? ORDER BY CM_COD_ADI"),
                       {iCodDanfe, iCodItem});
}

bool RemoveAdicao(TPrepNFe& prep, int iCodAdi, int iCodDanfe, int iCodItem)
{
    // Addressed by its line too: an addition of another line is never taken by a stale key.
    QSqlQuery q = Sql::Consulta(prep.Db(),
                                QStringLiteral("DELETE FROM TAB_ADICOES_II WHERE CM_COD_ADI = ? AND CM_COD_DANFE = ? AND CM_COD_ITE_DANFE = ?"),
                                {iCodAdi, iCodDanfe, iCodItem});
    return q.numRowsAffected() > 0;
}

} // namespace ComandosLinhasNFe

void AbreCadastroLinhaNFe(TDMPrincipal& principal, QWidget* janela, const TRegistroNFe& linha, bool bServico, bool bEsmaecido)
{
    AbreCadastroDoItem(principal, janela, linha.Inteiro(s("CM_COD_EST")), bServico, bEsmaecido);
}
