// The batch status's one writer: each named transition moves a document's row only from the
// statuses it may leave, inside the caller's unit of work; a refused move leaves the row as it
// was and is logged.
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using T = TTransicaoLoteNFe;

class LoteNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    int iProximo = 500;

    // A document's row in status sStatus (null: a row without status).
    int documento(const char* sStatus)
    {
        const int iCod = ++iProximo;
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_ID_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?, ?)"),
              {iCod, iCod, iCod, sStatus ? QVariant(s(sStatus)) : QVariant(QMetaType::fromType<QString>())});
        return iCod;
    }
    QString status(int iCod)
    {
        return b.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
    }
    int recusas(int iCod)
    {
        QSqlQuery q(b.dm->DBLOG());
        q.prepare(s("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH ?"));
        q.addBindValue(s("STATUS DO LOTE RECUSADO Documento %1:").arg(iCod));
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toInt() : -1;
    }
    bool passa(T t, int iCod)
    {
        TUnitOfWork u(b.dm->DBAUTO());
        const bool bMoveu = TLoteNFe(*b.dm).Passa(t, iCod);
        u.Confirma();
        return bMoveu;
    }
};

TEST_F(LoteNFe, EachTransitionMovesOnlyFromTheStatusesItMayLeave)
{
    struct Caso {
        T transicao;
        const char* de; // null: a row without status
        const char* fica; // null: refused, the row keeps de
    };
    const Caso casos[] = {
        // The send's receipt, and a send whose answer never came.
        {T::Envio, "PR", "EV"},             {T::Envio, "AD", "EV"},
        {T::Envio, "ED", "EV"},             {T::Envio, "AT", nullptr},
        {T::Envio, "CN", nullptr},          {T::EnvioSemResposta, "PR", "EV"},
        {T::EnvioSemResposta, "EV", "EV"},  {T::EnvioSemResposta, "AD", nullptr},
        // The authority's verdicts.
        {T::Autorizacao, "EV", "AT"},       {T::Autorizacao, "AO", "AT"},
        {T::Autorizacao, "AT", "AT"},       {T::Autorizacao, "CN", nullptr},
        {T::Autorizacao, "DN", nullptr},    {T::Denegacao, "EV", "DN"},
        {T::Denegacao, "AT", nullptr},      {T::Denegacao, "CN", nullptr},
        {T::Cancelamento, "AT", "CN"},      {T::Cancelamento, "AD", "CN"},
        {T::Cancelamento, "PR", "CN"},      {T::Cancelamento, nullptr, "CN"},
        // The send voided: back to prepared, never from what the authority settled.
        {T::Devolucao, "EV", "PR"},         {T::Devolucao, "PR", "PR"},
        {T::Devolucao, "AD", "PR"},         {T::Devolucao, "AT", nullptr},
        {T::Devolucao, "AO", nullptr},      {T::Devolucao, "CN", nullptr},
        {T::Devolucao, "DN", nullptr},
        // Contingencies.
        {T::ContingenciaOffline, "PR", "AO"}, {T::ContingenciaOffline, "AT", nullptr},
        {T::ContingenciaDpec, "EV", "AD"},  {T::ContingenciaDpec, "AT", nullptr},
        {T::RetornoDpec, "PR", "AD"},       {T::RetornoDpec, "EV", nullptr},
        // Support's authorised XML: a cancellation and a DPEC authorisation are kept.
        {T::AutorizacaoPeloXml, nullptr, "AT"}, {T::AutorizacaoPeloXml, "DN", "AT"},
        {T::AutorizacaoPeloXml, "CN", nullptr}, {T::AutorizacaoPeloXml, "AD", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeTransicaoLoteNFe(c.transicao).toStdString() + " de " + (c.de ? c.de : "(nenhum)"));
        const int iCod = documento(c.de);
        EXPECT_EQ(passa(c.transicao, iCod), c.fica != nullptr);
        EXPECT_EQ(status(iCod), s(c.fica ? c.fica : c.de ? c.de : ""));
        EXPECT_EQ(recusas(iCod), c.fica ? 0 : 1);
    }
}

TEST_F(LoteNFe, TheRowIsTakenOnceAndTheMoveBelongsToTheCallersUnit)
{
    // Two stations on one sent document: one records the authorisation, the other's refusal of
    // the send comes after it and must not take it back to prepared.
    const int iCod = documento("EV");
    EXPECT_TRUE(passa(T::Autorizacao, iCod));
    EXPECT_FALSE(passa(T::Devolucao, iCod));
    EXPECT_EQ(status(iCod), s("AT"));
    EXPECT_EQ(recusas(iCod), 1);

    // A unit rolled back takes the move with it.
    const int iOutro = documento("PR");
    {
        TUnitOfWork u(b.dm->DBAUTO());
        EXPECT_TRUE(TLoteNFe(*b.dm).Envia(iOutro));
    }
    EXPECT_EQ(status(iOutro), s("PR"));
    // Outside a unit the writer is refused.
    EXPECT_THROW(TLoteNFe(*b.dm).Envia(iOutro), TErroProgramacao);

    // No row: nothing to move and nothing refused.
    EXPECT_FALSE(passa(T::Autorizacao, 99999));
    EXPECT_EQ(recusas(99999), 0);

    // The row made prepared; the support's change goes anywhere.
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TLoteNFe(*b.dm).Cria(7001, 7001, 7001);
        u.Confirma();
    }
    EXPECT_EQ(status(7001), s("PR"));
    {
        TUnitOfWork u(b.dm->DBAUTO());
        EXPECT_TRUE(TLoteNFe(*b.dm).CorrigePeloSuporte(iCod, TStatusLoteNFe::Preparada));
        u.Confirma();
    }
    EXPECT_EQ(status(iCod), s("PR"));
}

} // namespace
