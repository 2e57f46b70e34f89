// The batch status's one writer: each named transition moves a document's row only from the
// statuses it may leave, inside the caller's unit of work; a refused move leaves the row as it
// was and is logged.
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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

// A document the authority does not know loses its batch row only while it was prepared or sent;
// one another station saw authorised meanwhile keeps it (and the refusal is logged). Converting
// to production takes the row of a homologation document in any status, never a production one's.
TEST_F(LoteNFe, TheRowGoesOnlyFromTheStatusesItsRemovalMayTake)
{
    const struct {
        const char* status;
        TRemocaoLoteNFe remocao;
        int ambiente; // the document header's CM_TIP_AMB
        bool removida;
    } casos[] = {
        {"PR", TRemocaoLoteNFe::NaoLocalizada, 1, true},
        {"EV", TRemocaoLoteNFe::NaoLocalizada, 1, true},
        {nullptr, TRemocaoLoteNFe::NaoLocalizada, 1, true},
        {"AT", TRemocaoLoteNFe::NaoLocalizada, 1, false},
        {"CN", TRemocaoLoteNFe::NaoLocalizada, 1, false},
        {"AO", TRemocaoLoteNFe::NaoLocalizada, 1, false},
        {"AT", TRemocaoLoteNFe::ConversaoProducao, 2, true},
        {"PR", TRemocaoLoteNFe::ConversaoProducao, 2, true},
        {"AT", TRemocaoLoteNFe::ConversaoProducao, 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.status ? c.status : "(none)") + " " + std::to_string(static_cast<int>(c.remocao)) + " amb "
                     + std::to_string(c.ambiente));
        const int iCod = documento(c.status);
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_TIP_AMB) VALUES (?, ?)"), {iCod, c.ambiente});
        bool bRemoveu = false;
        {
            TUnitOfWork u(b.dm->DBAUTO());
            bRemoveu = TLoteNFe(*b.dm).Remove(c.remocao, iCod);
            u.Confirma();
        }
        EXPECT_EQ(bRemoveu, c.removida);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), c.removida ? 0 : 1);
        EXPECT_EQ(recusas(iCod), c.removida ? 0 : 1);
    }
    // Outside a unit the writer is refused.
    EXPECT_THROW(TLoteNFe(*b.dm).Remove(TRemocaoLoteNFe::NaoLocalizada, documento("EV")), TErroProgramacao);
}

// The batch status is written by its writer alone, and every other removal of a batch row names
// the status it takes.
TEST(LoteNFeFontes, OnlyTheWriterMovesTheStatusAndEveryRemovalNamesItsStatus)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    static const QRegularExpression comando(QStringLiteral(R"((UPDATE\s+TAB_LOTE_DANFE\s+SET[^;]*?\bCM_STA_TUS\s*=|DELETE\s+FROM\s+TAB_LOTE_DANFE\b[^;]*))"),
                                            QRegularExpression::CaseInsensitiveOption);
    int lidos = 0;
    QStringList fora;
    QDirIterator arquivos(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        const QString rel = QDir(src).relativeFilePath(caminho);
        if (rel == QLatin1String("fiscal/nfe/emissao/LoteNFe.cpp"))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++lidos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = comando.globalMatch(texto); it.hasNext();) {
            const QString c = it.next().captured(1);
            const QString ate = c.left(c.indexOf(QLatin1Char('"'), c.indexOf(QLatin1String("TAB_LOTE_DANFE"), 0, Qt::CaseInsensitive)));
            if (c.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) || !ate.contains(QLatin1String("CM_STA_TUS")))
                fora << rel + QStringLiteral(": ") + c.left(120);
        }
    }
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}

} // namespace
