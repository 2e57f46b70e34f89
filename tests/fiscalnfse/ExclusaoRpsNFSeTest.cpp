// "Excluir RPS" of every NFS-e family, through the one delete: a row being sent by another station
// stays, and the note of an issued or cancelled RPS is kept with its XML when the row goes.
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

#include <gtest/gtest.h>

namespace {

using RExclusao = ExclusaoRpsNFSe::TResultado;

// A row of the family's table in the state given, with its note's number and XML where the table
// keeps them.
void InsereRpsExclusao(TTesteBanco& banco, const TTabelaRpsNFSe& t, int iCod, const QString& sSitu)
{
    QStringList colunas{t.sChave, t.sColuna, QStringLiteral("CM_COD_OS")};
    QVariantList valores{iCod, sSitu, 7};
    if (!t.guarda.sNumNFSe.isEmpty()) {
        colunas << t.guarda.sNumNFSe;
        valores << 89;
    }
    if (!t.guarda.sXml.isEmpty()) {
        colunas << t.guarda.sXml;
        valores << QByteArray("<Nfse><Numero>89</Numero></Nfse>");
    }
    if (!t.guarda.sNumRps.isEmpty()) {
        colunas << t.guarda.sNumRps;
        valores << iCod; // unique in the series
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    banco.Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.sTabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

bool ExisteRpsExclusao(TTesteBanco& banco, const TTabelaRpsNFSe& t, int iCod)
{
    return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.sTabela, t.sChave), {iCod}).toInt() == 1;
}

} // namespace

TEST(ExclusaoRpsNFSe, InEveryFamilyARowBeingSentStaysAndAnIssuedNoteIsKept)
{
    using E = TSituacaoRps;
    struct Caso {
        E situacao;
        bool bTomadaPorOutra; // another station took it for its send (the writer's Toma) first
        RExclusao esperado;
        bool bGuardada;
    };
    const Caso casos[] = {
        {E::Preparado, false, RExclusao::Excluido, false},
        {E::Preparado, true, RExclusao::EmEnvio, false},
        {E::Enviado, false, RExclusao::EmEnvio, false},
        {E::Emitido, false, RExclusao::Excluido, true},
        {E::Cancelado, false, RExclusao::Excluido, true},
    };
    TTesteBanco banco;
    banco.dm->iCodLogado = 31;
    int k = 0;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        for (const Caso& c : casos) {
            const int chave = 7000 + ++k;
            SCOPED_TRACE((t.sTabela + QLatin1Char(' ') + t.Codigo(c.situacao) + (c.bTomadaPorOutra ? QStringLiteral(" tomada") : QString()))
                             .toStdString());
            InsereRpsExclusao(banco, t, chave, t.Codigo(c.situacao));
            if (c.bTomadaPorOutra) {
                ASSERT_TRUE(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), t, chave, MudancaRpsNFSe::Transicao(t, TTransicaoRpsNFSe::Toma)));
                // The engine's cities hold the row by the station too.
                if (!t.guarda.sEmEnvio.isEmpty())
                    banco.Sql(QStringLiteral("UPDATE %1 SET CM_ENV_EST = 'OUTRA', CM_ENV_INI = CURRENT_TIMESTAMP WHERE %2 = ?").arg(t.sTabela, t.sChave),
                              {chave});
            }
            const QString antes =
                banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.sColuna, t.sTabela, t.sChave), {chave}).toString();
            EXPECT_EQ(ExclusaoRpsNFSe::Exclui(*banco.dm, t, chave), c.esperado);
            EXPECT_EQ(ExisteRpsExclusao(banco, t, chave), c.esperado != RExclusao::Excluido);
            if (c.esperado != RExclusao::Excluido)
                EXPECT_EQ(banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.sColuna, t.sTabela, t.sChave), {chave}).toString(),
                          antes);
            const QVariantMap g = banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_NFSE_EXC WHERE CM_TAB_RPS = ? AND CM_COD_RPS = ?"),
                                              {t.sTabela, chave});
            EXPECT_EQ(!g.isEmpty(), c.bGuardada);
            if (c.bGuardada) {
                EXPECT_EQ(g.value("CM_SITU_RPS").toString().trimmed(), t.Codigo(c.situacao));
                EXPECT_EQ(g.value("CM_COD_OS").toInt(), 7);
                EXPECT_EQ(g.value("CM_COD_USU").toInt(), 31);
                if (!t.guarda.sXml.isEmpty())
                    EXPECT_EQ(g.value("CM_XML").toByteArray(), QByteArray("<Nfse><Numero>89</Numero></Nfse>"));
                if (!t.guarda.sNumNFSe.isEmpty())
                    EXPECT_EQ(g.value("CM_NUM_NFSE").toString().trimmed(), QStringLiteral("89"));
                if (!t.guarda.sNumRps.isEmpty())
                    EXPECT_EQ(g.value("CM_NUM_RPS").toString().trimmed(), QString::number(chave));
            }
            if (c.esperado == RExclusao::Excluido) {
                // Gone: a second delete has nothing to delete, and the delete is in the NFS-e log.
                EXPECT_EQ(ExclusaoRpsNFSe::Exclui(*banco.dm, t, chave), RExclusao::Inexistente);
                QSqlQuery q(banco.dm->DBLOG());
                q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO = ?"));
                q.addBindValue(QStringLiteral("APAGOU NFSE Cod:%1;NumeroRPS:%2").arg(chave).arg(t.guarda.sNumRps.isEmpty() ? 0 : chave));
                ASSERT_TRUE(q.exec() && q.next());
                EXPECT_EQ(q.value(0).toInt(), 1);
            }
        }
    }
}

// What the window tells: the deletion, or why the row stays.
TEST(ExclusaoRpsNFSe, TheWindowIsToldWhyARowStays)
{
    TTesteBanco banco;
    const TTabelaRpsNFSe& t = TabelasRpsNFSe::kBetha;
    InsereRpsExclusao(banco, t, 1, t.Codigo(TSituacaoRps::Enviado));
    InsereRpsExclusao(banco, t, 2, t.Codigo(TSituacaoRps::Preparado));
    EXPECT_FALSE(ExclusaoRpsNFSe::ExcluiAvisando(*banco.dm, t, 1, banco.msg));
    EXPECT_TRUE(ExclusaoRpsNFSe::ExcluiAvisando(*banco.dm, t, 2, banco.msg));
    ASSERT_EQ(banco.msg.ditas.size(), 2);
    EXPECT_EQ(banco.msg.ditas.at(0).texto, s("Essa NFS-e foi enviada ao provedor, ou está sendo enviada em outra estação, e a sua "
                                             "situação ainda não é conhecida: ela não pode ser excluída antes que seja consultada."));
    EXPECT_EQ(banco.msg.ditas.at(1).texto, s("A NFS-e foi excluída com sucesso!"));
    EXPECT_TRUE(ExisteRpsExclusao(banco, t, 1));
}

// Every family's "Excluir RPS" deletes through the one delete: no statement elsewhere deletes
// from a family's RPS table.
TEST(ExclusaoRpsNFSeFontes, OnlyTheOneDeleteDeletesAnRps)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QStringList tabelas;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas)
        tabelas << t.sTabela;
    const QRegularExpression comando(QStringLiteral(R"(DELETE\s+FROM\s+(%1)\b)").arg(tabelas.join(QLatin1Char('|'))),
                                     QRegularExpression::CaseInsensitiveOption);
    // A table named at run time, in the NFS-e folders.
    static const QRegularExpression variavel(QStringLiteral(R"(DELETE\s+FROM\s+%\d)"), QRegularExpression::CaseInsensitiveOption);
    QStringList fora;
    int lidos = 0;
    QDirIterator arquivos(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        const QString rel = QDir(src).relativeFilePath(caminho);
        if (rel == QLatin1String("fiscal/nfse/comum/ExclusaoRpsNFSe.cpp"))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++lidos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = comando.globalMatch(texto); it.hasNext();)
            fora << rel + QStringLiteral(": ") + it.next().captured(0);
        if (rel.startsWith(QLatin1String("fiscal/nfse/")))
            for (auto it = variavel.globalMatch(texto); it.hasNext();)
                fora << rel + QStringLiteral(": ") + it.next().captured(0);
    }
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}
