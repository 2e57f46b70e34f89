#include "stock/PrepNFeEstoque.h"

#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeEstoque.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QDialog>

#include <memory>

namespace PrepNFeEstoque {

namespace {

// What differs between an entry's command and a return's: tables, columns and wording.
struct TTextosPrepNFeEstoque {
    QString sCabecalho;   // the source's table
    QString sTabLinhas;   // its lines' table
    QString sColuna;      // the source code's column, in the source and in the documents
    QString sPadrao;      // the preparation's kind
    QString sSemLinhas;
    QString sConfirma;
    QString sTituloPergunta;
    QString sSubstitui;
    bool bDenegadaSubstitui; // a denied document may be replaced too
};

TTextosPrepNFeEstoque textosPrepNFeEstoque(TFonte fonte)
{
    if (fonte == TFonte::Entrada)
        return {s("TAB_CAD_NF"),
                s("TAB_ITE_NF"),
                s("CM_COD_NF"),
                s("ENTRADA"),
                s("Nenhum ITEM na ENTRADA selecionada. Para gerar um NF-e é necessário possuir pelo menos 1(um) ítem na ENTRADA."),
                s("Ao criar um documento de preparação da NF-e, não será mais possível excluir essa ENTRADA.\rDeseja criar um documento "
                  "de preparação da NF-e para essa ENTRADA?"),
                kPergunta,
                s("Essa NF-e foi cancelada. Deseja criar um novo documento de NFE para essa ENTRADA e reenviá-la(com um novo "
                  "número/correções etc)."),
                false};
    return {s("TAB_CAD_DEV"),
            s("TAB_ITE_DEV"),
            s("CM_COD_DEV"),
            s("DEVOLUÇÃO"),
            s("É necessário ao menos um produto na devolução selecionada para gerar uma NF-E."),
            s("Ao criar um documento de preparação da NFE, não será mais possível excluir essa devolução.\rDeseja criar um documento "
              "de preparação da NFE para essa devolução?"),
            kAviso,
            s("Essa NFe foi cancelada ou denegada. Deseja criar um novo documento de NFE para essa DEVOLUÇÃO e reenviá-la(com um novo "
              "número/correções etc)."),
            true};
}

bool geraPrepNFeEstoque(TPrepNFe& prep, TFonte fonte, int iCodigo, int iCodFor)
{
    return fonte == TFonte::Entrada ? GeraNFeEntrada(prep, iCodigo, iCodFor) : GeraNFeDevolucao(prep, iCodigo, iCodFor);
}

void preparaPrepNFeEstoque(TDMPrincipal& principal, QWidget* pai, TFonte fonte, int iCodigo)
{
    IMensagens& msg = principal.Mensagens();
    QSqlDatabase db = principal.DBAUTO();
    const TTextosPrepNFeEstoque t = textosPrepNFeEstoque(fonte);
    const int iCodFor =
        Sql::Primeiro(db, s("SELECT CM_COD_FOR FROM %1 WHERE %2 = ?").arg(t.sCabecalho, t.sColuna), {iCodigo}).toInt();

    const int iCodDanfe = Documento(db, fonte, iCodigo);
    if (iCodDanfe <= 0) {
        if (Linhas(db, fonte, iCodigo) == 0) {
            msg.Aviso(t.sSemLinhas, kAviso);
            return;
        }
        if (!msg.Pergunta(t.sConfirma, t.sTituloPergunta))
            return;
    }
    if (!Configurada(principal, pai))
        return;

    const std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), principal, pai);
    IJanelaPrepNFe* j = janela ? JanelaPrepNFe(janela.get()) : nullptr;
    if (!j)
        return;
    TPrepNFe& prep = j->Prep();
    // An entry's or a return's document: its defaults and its party are the supplier's.
    prep.bDevolucao = true;
    prep.sPadrao = t.sPadrao;
    prep.iCodFor = iCodFor;
    prep.iCodNF = fonte == TFonte::Entrada ? iCodigo : 0;
    if (j->ProblemaIni())
        return;

    if (iCodDanfe <= 0) {
        if (!geraPrepNFeEstoque(prep, fonte, iCodigo, iCodFor))
            return;
        j->CarregaQrys();
        janela->exec();
        return;
    }

    j->AbreDocumento(iCodDanfe);
    const QString sStatus = prep.StatusLote();
    const bool bSubstituivel = sStatus == Codigo(TStatusLoteNFe::Cancelada) || (t.bDenegadaSubstitui && sStatus == Codigo(TStatusLoteNFe::Denegada));
    if (bSubstituivel && msg.Pergunta(t.sSubstitui, kAviso)) {
        if (Linhas(db, fonte, iCodigo) == 0) {
            msg.Aviso(t.sSemLinhas, kAviso);
            return;
        }
        // The release and the new document are one action: a document that could not be made
        // leaves the source with the one it had.
        TUnitOfWork uow(db);
        Desvincula(db, fonte, iCodigo);
        if (!geraPrepNFeEstoque(prep, fonte, iCodigo, iCodFor))
            return;
        uow.Confirma();
        j->CarregaQrys();
    }
    janela->exec();
}

} // namespace

int Documento(const QSqlDatabase& db, TFonte fonte, int iCodigo)
{
    if (iCodigo <= 0)
        return 0;
    // Document keys come from a generator: the largest is the latest.
    return Sql::Primeiro(db, s("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE %1 = ?").arg(textosPrepNFeEstoque(fonte).sColuna),
                         {iCodigo})
        .toInt();
}

int Linhas(const QSqlDatabase& db, TFonte fonte, int iCodigo)
{
    const TTextosPrepNFeEstoque t = textosPrepNFeEstoque(fonte);
    return Sql::Primeiro(db, s("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.sTabLinhas, t.sColuna), {iCodigo}).toInt();
}

void Desvincula(const QSqlDatabase& db, TFonte fonte, int iCodigo)
{
    if (iCodigo <= 0)
        return;
    TUnitOfWork::Exige(db, "PrepNFeEstoque::Desvincula");
    const QString sColuna = textosPrepNFeEstoque(fonte).sColuna;
    // The link rows too: the command finds a source's document by them, and a released one
    // found again would be offered for replacement on every click.
    Sql::Consulta(db, s("UPDATE TAB_CAB_DANFE SET %1 = -1 WHERE %1 = ?").arg(sColuna), {iCodigo});
    Sql::Consulta(db, s("UPDATE TAB_CTR_DANFE SET %1 = -1 WHERE %1 = ?").arg(sColuna), {iCodigo});
}

bool Configurada(TDMPrincipal& principal, QWidget* pai)
{
    bool ok = false;
    try {
        ok = NFeConfigurada(principal.DBAUTO());
    } catch (const TErroBanco&) {
        ok = false;
    }
    if (!ok) {
        principal.Mensagens().Informacao(kNFeNaoConfigurada, kInformacao);
        Janelas::AbreModal(s("TFrmConfigDanfe"), principal, pai);
    }
    return ok;
}

void Prepara(TDMPrincipal& principal, QWidget* pai, TFonte fonte, int iCodigo)
{
    try {
        preparaPrepNFeEstoque(principal, pai, fonte, iCodigo);
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
    }
}

} // namespace PrepNFeEstoque
