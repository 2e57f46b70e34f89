#pragma once
// Printing a cash document in a test: this PC's set-up of the document (after
// TDMPrincipal::VerificaConfigImpCaixa made its rows), the shared roll path of the document, and
// printed bytes held against the kept ones in tests/fixtures.
#include "support/Ambiente.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Register iCodCxa, open, with today's cash day open on it: the day's key.
inline int AbreCaixaTeste(TTesteBanco& b, int iCodCxa)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                         "VALUES (?, 'Caixa', 'A', 'A', 'N')"),
          {iCodCxa});
    const int iDia = b.dm->Incrementa(QStringLiteral("TAB_DIA_CXA"), QStringLiteral("CM_COD_DIA_CXA"));
    b.Sql(QStringLiteral("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, "
                         "CURRENT_DATE, 'ABERTO')"),
          {iDia, iCodCxa});
    return iDia;
}

// One movement of register iCodCxa's day iCodDia at sDataHora ("2026-03-05 09:00:00").
inline void MovimentoCaixaTeste(TTesteBanco& b, int iCod, int iCodCxa, int iCodDia, const QString& sTipo,
                                const QString& sDataHora, double dValor, int iCodFatura = -1)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                         "CM_VALOR, CM_COD_FATURA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {iCod, iCodCxa, iCodDia, sDataHora, sTipo, dValor, iCodFatura});
}

// Option ("NIMP", "PERG", "IMP"), model ("TINTA", "BOB80" ...), copies and thermal configuration
// of the document ("RECIBO", "VALE COMPRA" ...) on this PC.
inline void DefineImpressaoCaixa(TTesteBanco& b, const QString& sDocumento, const QString& sOpcao, const QString& sModelo,
                                 int iCopias, int iCfgExt = -1)
{
    b.Sql(QStringLiteral("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = ?, CM_MOD_ELO_IMP = ?, CM_QTD_COPIAS = ?, "
                         "CM_COD_CFG_EXT = ? WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = "
                         "(SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = ?)"),
          {sOpcao, sModelo, iCopias, iCfgExt, sDocumento});
}

// The roll path of the document on the paper of the roll model ("BOB56" .. "BOB89").
inline void CaminhoBobinaCaixa(TTesteBanco& b, const QString& sDocumento, const QString& sModelo, const QString& sCaminho)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_CFG_IMP_MTR = 1 AND CM_JAN_ELA = ? "
                         "AND CM_IMP_SAO = ?"),
          {sCaminho, QStringLiteral("CAIXA>") + sDocumento, QStringLiteral("BOBINA - %1MM").arg(sModelo.mid(3))});
}

// The first column of every row of the statement, joined by ",": what a test compares of a
// table after a cash action.
inline QString ColunaJuntaCaixa(TTesteBanco& b, const QString& sql)
{
    QSqlQuery q(b.dm->DBAUTO());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l.join(QLatin1Char(','));
}

// The kept bytes of tests/fixtures/<sPasta>/<sNome>.
inline QByteArray GoldenCaixa(const QString& sPasta, const QString& sNome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/") + sPasta + QLatin1Char('/') + sNome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << sNome.toStdString();
    return f.readAll();
}

// The printed bytes equal the kept ones; otherwise they are written to the current folder as
// <sPasta>_<sNome>, to compare.
inline void ComparaGoldenCaixa(const QByteArray& impresso, const QString& sPasta, const QString& sNome)
{
    const QByteArray golden = GoldenCaixa(sPasta, sNome);
    EXPECT_EQ(impresso, golden) << sNome.toStdString();
    if (impresso != golden) {
        QFile atual(QDir::current().filePath(sPasta + QLatin1Char('_') + sNome));
        if (atual.open(QIODevice::WriteOnly))
            atual.write(impresso);
    }
}
