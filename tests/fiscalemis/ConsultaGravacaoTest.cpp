// The record of an authorisation: the header's key, protocol, date and time and one more
// protocol row with the whole receipt time in the issuer state's offset, all or nothing; and the
// repeated-key check, which counts other headers of the same environment only.
#include "database/ErroBanco.h"
#include "dfe/componente/Configuracoes.h"
#include "dfe/core/Estados.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QString kChaveGravacao = QStringLiteral("35240511222333000181550010000000101000000107");

class ConsultaGravacaoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    TFrmNovoModuloNFE modulo{*b.dm, b.msg};

    ConsultaGravacaoTest()
    {
        modulo.Controles.cbUF = QStringLiteral("SP");
        // The offset by the state and its daylight-saving rule, not the machine's.
        modulo.ZvNFe1().Configuracoes().WebServices().TimeZoneConf().setModoDeteccao(
            zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);
    }

    void Cabecalho(int iCod, int iTipAmb, const QString& sChave = {})
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_TIP_AMB, CM_TIP_EMI, CM_CHA_VE_NFE) "
                             "VALUES (?, '55', ?, 1, ?)"),
              {iCod, iTipAmb, sChave.isEmpty() ? QVariant() : QVariant(sChave)});
    }

    static TProtocoloAutorizacao Protocolo(const QString& dhRecbto, const QString& nProt = QStringLiteral("135240000012345"))
    {
        TProtocoloAutorizacao p;
        p.nProt = nProt;
        p.tpAmb = QStringLiteral("2");
        p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
        p.chNFe = QStringLiteral("NFe") + kChaveGravacao;
        p.digVal = QStringLiteral("q8c6dXfQeGfE4bYl0Vnq0fD9n1k=");
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        p.dhRecbto = QDateTime::fromString(dhRecbto, Qt::ISODate);
        return p;
    }
};

TEST_F(ConsultaGravacaoTest, GravaCabecalhoEProtocoloComAHoraDoEstado)
{
    struct Caso {
        const char* uf;
        const char* recebido; // as the authority wrote it
        const char* gravado;  // CM_DAT_HORA_RCB
        QDate data;
        QTime hora;
    };
    const Caso casos[] = {
        {"SP", "2017-05-22T10:20:30-03:00", "2017-05-22T10:20:30-03:00", {2017, 5, 22}, {10, 20, 30}},
        // The same instant given in UTC, and in SP's daylight-saving time (December 2017).
        {"SP", "2017-05-22T13:20:30Z", "2017-05-22T10:20:30-03:00", {2017, 5, 22}, {10, 20, 30}},
        {"SP", "2017-12-05T23:30:00-03:00", "2017-12-06T00:30:00-02:00", {2017, 12, 6}, {0, 30, 0}},
        {"AM", "2017-05-22T10:20:30-03:00", "2017-05-22T09:20:30-04:00", {2017, 5, 22}, {9, 20, 30}},
    };
    int iCod = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recebido);
        Cabecalho(++iCod, 2);
        modulo.Controles.cbUF = QString::fromLatin1(c.uf);
        modulo.GravaAutorizacao(iCod, Protocolo(QString::fromLatin1(c.recebido)));

        const QVariantMap cab = b.Linha(QStringLiteral("SELECT CM_CHA_VE_NFE, CM_PRT_COL, CM_DAT_PRT, CM_HOR_PRT "
                                                       "FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                        {iCod});
        EXPECT_EQ(cab.value("CM_CHA_VE_NFE").toString(), kChaveGravacao);
        EXPECT_EQ(cab.value("CM_PRT_COL").toString(), QStringLiteral("135240000012345"));
        EXPECT_EQ(cab.value("CM_DAT_PRT").toDate(), c.data);
        EXPECT_EQ(cab.value("CM_HOR_PRT").toTime(), c.hora);

        const QVariantMap prt = b.Linha(QStringLiteral("SELECT * FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {iCod});
        EXPECT_EQ(prt.value("CM_DAT_HORA_RCB").toString(), QString::fromLatin1(c.gravado));
        EXPECT_EQ(prt.value("CM_NUM_PRT").toString(), QStringLiteral("135240000012345"));
        EXPECT_EQ(prt.value("CM_TIP_AMB").toString(), QStringLiteral("2"));
        EXPECT_EQ(prt.value("CM_VER_APL").toString(), QStringLiteral("SP_NFE_PL009_V4"));
        EXPECT_EQ(prt.value("CM_CHA_VE_NFE").toString(), kChaveGravacao);
        EXPECT_EQ(prt.value("CM_DIG_VAL").toString(), QStringLiteral("q8c6dXfQeGfE4bYl0Vnq0fD9n1k="));
        EXPECT_EQ(prt.value("CM_STA_TUS").toString(), QStringLiteral("100"));
        EXPECT_EQ(prt.value("CM_MOT_IVO").toString(), QStringLiteral("Autorizado o uso da NF-e"));
    }
}

TEST_F(ConsultaGravacaoTest, UmaSegundaGravacaoAcrescentaUmaLinhaEAPrimeiraFica)
{
    Cabecalho(5, 2);
    modulo.GravaAutorizacao(5, Protocolo(QStringLiteral("2024-05-10T09:00:00-03:00"), QStringLiteral("135240000000001")));
    modulo.GravaAutorizacao(5, Protocolo(QStringLiteral("2024-05-10T09:05:00-03:00"), QStringLiteral("135240000000002")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = 5")).toInt(), 2);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT FIRST 1 CM_NUM_PRT FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = 5 "
                                     "ORDER BY CM_COD_PRT_AUT"))
                  .toString(),
              QStringLiteral("135240000000001"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = 5")).toString(),
              QStringLiteral("135240000000002"));
}

TEST_F(ConsultaGravacaoTest, SemCabecalhoNadaEGravado)
{
    EXPECT_THROW(modulo.GravaAutorizacao(404, Protocolo(QStringLiteral("2024-05-10T09:00:00-03:00"))), TErroBanco);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE")).toInt(), 0);
}

TEST_F(ConsultaGravacaoTest, ChaveRepetidaSoNoMesmoAmbienteEmOutroCabecalho)
{
    Cabecalho(1, 2, kChaveGravacao);
    Cabecalho(2, 1, kChaveGravacao);
    Cabecalho(3, 2);
    const QString comLetras = QStringLiteral("NFe") + kChaveGravacao;
    EXPECT_TRUE(modulo.ChaveRepetida(comLetras, 3, QStringLiteral("2")));  // header 1, homologation
    EXPECT_TRUE(modulo.ChaveRepetida(comLetras, 3, QStringLiteral("1")));  // header 2, production
    EXPECT_FALSE(modulo.ChaveRepetida(comLetras, 1, QStringLiteral("2"))); // its own header
    EXPECT_FALSE(modulo.ChaveRepetida(comLetras, 2, QStringLiteral("1")));
    EXPECT_FALSE(modulo.ChaveRepetida(QStringLiteral("35240511222333000181550010000000991000000992"), 3,
                                      QStringLiteral("2")));
    EXPECT_FALSE(modulo.ChaveRepetida(QString(), 3, QStringLiteral("2")));
}

} // namespace
