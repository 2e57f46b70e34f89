// Turning a customer budget into a service order: every refusal writes nothing and draws no
// number; a conversion turns the row and its lines into the order's in one unit of work (stock,
// conversion mark, payment control, log line); two stations cannot both convert one budget; an
// engine error half-way leaves the budget as it was.
#include "orders/EfetivaOrc.h"
#include "orders/FrmOs.h"
#include "principal/FrmPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTimer>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr int kOrcEfetiva = 900;

// Customer 2 with vehicle 10; products 501 (10 available), 502 (1 available) and 503 (5, the
// supply of service 301, whose commission is 7,5 %); budget 900 number 5 of 150,00: product
// lines 1 (3 x 501), 2 (2 x 502: short), 3 (never filled in), 4 (free text, 100 units); service
// lines 1 (own, service 301, laying out 2 x 503), 2 (outsourced, 3 %), 3 (never filled in); one
// supply typed by hand (1 x 503).
void orcamento(TTesteBanco& b)
{
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (10, 2, 'ABC1D23', 'GOL')"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_SAI_EST) VALUES "
            "(501, 'FILTRO', 10, 10, 0, 0)"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_SAI_EST) VALUES "
            "(502, 'VELA', 1, 1, 0, 0)"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_SAI_EST) VALUES "
            "(503, 'ÓLEO', 5, 5, 0, 0)"));
    b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_VAL_SV, CM_PER_CMS) VALUES (301, 'TROCA DE ÓLEO', 50, 7.5)"));
    b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID) VALUES (1, 301, 503, 2, 'LT')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, "
            "CM_PLC_VEC, CM_KM_OS, CM_DAT_ENT, CM_HOR_ENT, CM_DATE_PRV, CM_HOR_PRV, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, "
            "CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN) VALUES (900, 'OC', 'CLI', 5, 'EM ABERTO', 2, 'JOÃO DA SILVA', 10, 'ABC1D23', "
            "'1000', DATE '2026-01-10', TIME '08:30:00', DATE '2026-01-12', TIME '17:00:00', 100, 60, 0, 0, 10, 150, -1)"));
    const QString pec = s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, "
                          "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, 900, 5, 'OC', ?, ?, ?, ?, ?, ?, 7)");
    b.Sql(pec, {1, 501, s("FILTRO"), 3, 20, 60, 60});
    b.Sql(pec, {2, 502, s("VELA"), 2, 20, 40, 40});
    b.Sql(pec, {3, -1, QVariant(QMetaType::fromType<QString>()), 1, 0, 0, 0});
    b.Sql(pec, {4, -1, s("PARAFUSO AVULSO"), 100, 0, 0, 0});
    const QString svc = s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, "
                          "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_TER_CRO, CM_COD_FUN, CM_COD_FOR, CM_PER_CMS) "
                          "VALUES (?, 900, 5, 'OC', ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)");
    b.Sql(svc, {1, 301, s("TROCA DE ÓLEO"), 50, 50, 50, s("N"), 7, -1, 0});
    b.Sql(svc, {2, -1, s("RETÍFICA"), 10, 10, 10, s("S"), QVariant(QMetaType::fromType<int>()), 4, 3});
    b.Sql(svc, {3, -1, QVariant(QMetaType::fromType<QString>()), 0, 0, 0, s("N"), 7, -1, 0});
    // A supply typed by hand (the budget's kind: no stock taken).
    b.Sql(s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_NUM_OS, CM_COD_EST, CM_QTD, CM_UNID, CM_DESCRICAO, "
            "CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO, CM_INCLUSAO, CM_COD_SOS) VALUES (5000, 900, 5, 503, 1, 'LT', 'ÓLEO', 30, 30, 'OC', "
            "'MANUAL', -1)"));
}

// Each row as its columns joined by "|": null as "-", decimals with two places.
QStringList linhas(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString());
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull()                             ? s("-")
                  : q.value(i).typeId() == QMetaType::Double ? QString::number(q.value(i).toDouble(), 'f', 2)
                                                             : q.value(i).toString().trimmed());
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// Everything a conversion may write, as text: the row, its lines and supplies, the products'
// counters, the marks and payment controls.
QStringList estado(TTesteBanco& b)
{
    QStringList r;
    const QSqlDatabase db = b.dm->DBAUTO();
    for (const char* sql :
         {"SELECT CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_ENT, CM_HOR_ENT, CM_DATE_PRV, CM_HOR_PRV, CM_VAL_PCS, CM_VAL_TOT FROM "
          "TAB_CAD_OS ORDER BY CM_COD_OS",
          "SELECT CM_COD_POS, CM_TIP, CM_NUM_OS, CM_QTD_POS FROM TAB_PEC_OS ORDER BY CM_COD_POS",
          "SELECT CM_COD_SOS, CM_TIP, CM_NUM_OS, CM_PER_CMS FROM TAB_SVC_OS ORDER BY CM_COD_SOS",
          "SELECT CM_COD_EST, CM_QTD, CM_TIPO FROM TAB_INSUMO_OS ORDER BY CM_COD_INSUMO_OS",
          "SELECT CM_COD_EST, CM_QTD_EST, CM_QTD_DSP, CM_SAI_EST FROM TAB_CAD_PROD ORDER BY CM_COD_EST",
          "SELECT CM_COD_OS FROM TAB_CTR_EFT", "SELECT CM_COD_OS, CM_VAL_TOT FROM TAB_CTR_PGT"})
        r << linhas(db, QString::fromLatin1(sql)) << s("--");
    return r;
}

qlonglong geradorOs(TTesteBanco& b)
{
    return b.Valor(s("SELECT GEN_ID(GER_OC_NUM, 0) FROM RDB$DATABASE")).toLongLong();
}

// The four settings the conversion reads: km required, professionals required, sellers
// required, short lines deleted ("S" or "N" each).
void configura(TTesteBanco& b, const char* km, const char* fun, const char* vnd, const char* terEst)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_KM_OS = ?, CM_OS_COM_FUN = ?, CM_OS_COM_VND = ?, CM_TER_EST = ?"),
          {QString::fromLatin1(km), QString::fromLatin1(fun), QString::fromLatin1(vnd), QString::fromLatin1(terEst)});
}

const QString kConfirma = s("Deseja realmente efetivar este ORÇAMENTO?");
const QString kCurtas = s("Existem produtos no ORÇAMENTO com quantidade NÃO suficiente. Ao efetivar esse ORÇAMENTO, esses produtos "
                          "serão APAGADOS. Deseja efetivar o ORÇAMENTO?");
const QString kData = s("Deseja utilizar a data e hora atual como DATA e HORA DE ENTRADA da OS?\rObs: Caso escolha: NÃO - a DATA e "
                        "HORA DE ENTRADA da OS serão as mesmas data e hora desse ORÇAMENTO.");

QStringList textos(const TMensagensRoteiro& msg)
{
    QStringList r;
    for (const auto& m : msg.ditas)
        r << m.texto;
    return r;
}

// The budget with the settings off, shown in a window of the class given over the main window.
struct TOrcamentoNaJanela {
    TTesteBanco b;
    std::unique_ptr<TfrmPrincipal> principal;
    std::unique_ptr<QDialog> j;
    template <class T>
    T* abre(const char* classe)
    {
        orcamento(b);
        configura(b, "N", "N", "N", "N");
        principal = std::make_unique<TfrmPrincipal>(*b.dm);
        T* frm = MostraJanela<T>(j, QString::fromLatin1(classe), *b.dm, principal.get(), {{"iCodOS", kOrcEfetiva}});
        if (frm)
            EXPECT_EQ(frm->Logica().Codigo(), kOrcEfetiva);
        b.msg.ditas.clear();
        return frm;
    }
    ~TOrcamentoNaJanela() { j.reset(); }
};

} // namespace

// Each check stops the conversion with its message (or silently), before anything is written
// and before a number is drawn.
TEST(EfetivaOrc, CadaRecusaNadaGravaENenhumNumeroTira)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> sql; // what makes the budget fail the check
        QList<bool> respostas;
        QString ultima;               // the last thing said ("" when nothing)
        QString foco;
        bool bJaEfetivado = false;
        bool bLibera = false;         // the blocked-customer hook's answer
    };
    const QString kFun = s("Existem serviços do ORÇAMENTO que não estão com o FUNCIONÁRIO selecionado.\rO programa está configurado "
                           "para não aceitar serviços sem funcionário.");
    const QString kVnd = s("Existem produtos do ORÇAMENTO que não estão com o VENDEDOR selecionado.\rO programa está configurado "
                           "para não aceitar produtos sem vendedor.");
    const std::vector<Caso> casos = {
        {"sem número, Não a salvar", {"UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL"}, {false},
         s("Antes de efetivar esse ORÇAMENTO é necessário salvá-lo. Deseja salvar agora?"), s("EdtPesq")},
        {"cancelado", {"UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA'"}, {},
         s("Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado."), s("EdtNumOs")},
        {"faturado", {"UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA'"}, {},
         s("Esse ORÇAMENTO está marcado como: FATURADA, Portanto não poderá ser alterado."), s("EdtNumOs")},
        {"marca de efetivado", {"INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 900)"}, {}, TEfetivaOrc::kJaEfetivado,
         QString(), true},
        {"já é uma OS", {"UPDATE TAB_CAD_OS SET CM_TIP = 'OS'"}, {}, TEfetivaOrc::kJaEfetivado, QString(), true},
        {"cliente bloqueado, não liberado",
         {"UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S'", "UPDATE TAB_CON_FIG SET CM_BLOQ_CLI = 'S'",
          "UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_CHQ = 'S' WHERE CM_TIPO = 'DEV'",
          "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
          "VALUES (1, 2, 'CHQ', DATE '2020-01-01', 100, 'N')"},
         {}, QString()},
        {"km obrigatório em branco", {"UPDATE TAB_CON_FIG SET CM_KM_OS = 'S'", "UPDATE TAB_CAD_OS SET CM_KM_OS = '  '"}, {},
         s("Quilometragem deve ser preenchida."), s("EdtNumOs")},
        {"serviço próprio sem profissional", {"UPDATE TAB_CON_FIG SET CM_OS_COM_FUN = 'S'", "UPDATE TAB_SVC_OS SET CM_COD_FUN = -1 WHERE CM_COD_SOS = 1"},
         {}, kFun},
        {"produto sem vendedor", {"UPDATE TAB_CON_FIG SET CM_OS_COM_VND = 'S'", "UPDATE TAB_PEC_OS SET CM_COD_FUN = NULL WHERE CM_COD_POS = 4"},
         {}, kVnd},
        {"confirmação Não", {}, {false}, kConfirma},
        {"produtos sem estoque, Não", {"UPDATE TAB_CON_FIG SET CM_TER_EST = 'S'"}, {true, false}, kCurtas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        orcamento(b);
        configura(b, "N", "N", "N", "N");
        for (const char* sql : c.sql)
            b.Sql(QString::fromUtf8(sql));
        const QStringList antes = estado(b);
        const qlonglong gerador = geradorOs(b);
        b.msg.respostas = c.respostas;
        TEfetivaOrc e(*b.dm);
        int liberacoes = 0, salvas = 0, aberturas = 0;
        e.LiberaClienteBloqueado = [&](int cli) {
            EXPECT_EQ(cli, 2);
            ++liberacoes;
            return c.bLibera;
        };
        e.Salva = [&] { return ++salvas, false; };
        e.AbreOs = [&](int) { return ++aberturas, true; };
        EXPECT_FALSE(e.Efetiva(kOrcEfetiva));
        EXPECT_EQ(b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto, c.ultima);
        EXPECT_EQ(e.sCampoFoco, c.foco);
        EXPECT_EQ(e.bJaEfetivado, c.bJaEfetivado);
        EXPECT_EQ(e.iNumOs, 0);
        EXPECT_EQ(liberacoes, QString::fromUtf8(c.nome).startsWith(s("cliente bloqueado")) ? 1 : 0);
        EXPECT_EQ(salvas, 0);
        EXPECT_EQ(aberturas, 0);
        EXPECT_EQ(estado(b), antes);
        EXPECT_EQ(geradorOs(b), gerador);
        EXPECT_EQ(linhas(b.dm->DBLOG(), s("SELECT COUNT(*) FROM TAB_LOG")), QStringList{s("0")}) << "no log line";
    }
}

// The whole conversion: the row becomes order 43 (GER_OC_NUM at 41: its next value plus one), its
// lines and supplies the order's (their stock taken out: the service's supply laid out again as
// the order's, the one typed by hand turned into the order's),
// the short and empty lines gone with the total following the lines kept, the service's
// commission copied, one conversion mark, one payment control owing the total, the log line; the
// order window is asked to open on it.
TEST(EfetivaOrc, EfetivaNoLugarComLinhasEstoqueMarcaControleELog)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "S", "S", "S", "S");
    // Lines never filled in are removed by the conversion: their missing people do not count.
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_COD_FUN = NULL WHERE CM_COD_POS = 3"));
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_COD_FUN = -1 WHERE CM_COD_SOS = 3"));
    b.Sql(s("SET GENERATOR GER_OC_NUM TO 41"));
    ASSERT_EQ(b.Valor(s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_SOS = 1 AND CM_TIPO = 'OC'")).toDouble(), 2.0);
    b.msg.respostas = {true, true, false}; // confirm; delete the short lines; keep the budget's entry
    TEfetivaOrc e(*b.dm);
    QList<int> abertas;
    e.AbreOs = [&](int cod) { return abertas << cod, true; };
    ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_EQ(textos(b.msg), (QStringList{kConfirma, kCurtas, kData}));
    EXPECT_EQ(e.iNumOs, 43);
    EXPECT_TRUE(e.bAbreOs);
    EXPECT_EQ(abertas, QList<int>{kOrcEfetiva});

    EXPECT_EQ(b.Linha(s("SELECT CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_DAT_ENT, CM_HOR_ENT, CM_DATE_PRV, CM_HOR_PRV, "
                        "CM_VAL_PCS, CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = 900")),
              (QVariantMap{{s("CM_TIP"), s("OS")},
                           {s("CM_TIP_ORC"), s("CLI")},
                           {s("CM_NUM_OS"), 43},
                           {s("CM_STA_TUS"), s("EM ABERTO")},
                           {s("CM_DAT_ENT"), QDate(2026, 1, 10)},
                           {s("CM_HOR_ENT"), QTime(8, 30)},
                           {s("CM_DATE_PRV"), QVariant(QMetaType::fromType<QDate>())},
                           {s("CM_HOR_PRV"), QVariant(QMetaType::fromType<QTime>())},
                           {s("CM_VAL_PCS"), 60.0},
                           {s("CM_VAL_TOT"), 110.0}}));
    const QSqlDatabase db = b.dm->DBAUTO();
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_POS, CM_TIP, CM_NUM_OS FROM TAB_PEC_OS ORDER BY CM_COD_POS")),
              (QStringList{s("1|OS|43"), s("4|OS|43")}));
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_SOS, CM_TIP, CM_NUM_OS, CM_PER_CMS FROM TAB_SVC_OS ORDER BY CM_COD_SOS")),
              (QStringList{s("1|OS|43|7.50"), s("2|OS|43|3.00")}));
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_EST, CM_QTD_EST, CM_QTD_DSP, CM_SAI_EST FROM TAB_CAD_PROD ORDER BY CM_COD_EST")),
              (QStringList{s("501|7.00|7.00|3.00"), s("502|1.00|1.00|0.00"), s("503|2.00|2.00|3.00")}));
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_EST, CM_QTD, CM_TIPO, CM_INCLUSAO FROM TAB_INSUMO_OS ORDER BY CM_INCLUSAO")),
              (QStringList{s("503|2.00|OS|AUTOMATICA"), s("503|1.00|OS|MANUAL")}));
    EXPECT_EQ(linhas(db, s("SELECT COUNT(*), MIN(CM_COD_EFT) FROM TAB_CTR_EFT WHERE CM_COD_OS = 900")).value(0).section(QLatin1Char('|'), 0, 0),
              s("1"));
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_DIV_RST, CM_TOT_PGO, CM_COD_CTR_PGT FROM TAB_CTR_PGT")).value(0)
                  .section(QLatin1Char('|'), 0, 4),
              s("900|2|110.00|110.00|0.00"));
    EXPECT_GT(b.Valor(s("SELECT CM_COD_CTR_PGT FROM TAB_CTR_PGT")).toInt(), 0);
    EXPECT_EQ(linhas(b.dm->DBLOG(), s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG")),
              QStringList{s("OS|FEZ OS:43 CodCli:2;PLACA:ABC1D23")});

    // Converted: a second try is refused as such, and nothing changes.
    const QStringList depois = estado(b);
    b.msg.ditas.clear();
    EXPECT_FALSE(e.Efetiva(kOrcEfetiva));
    EXPECT_TRUE(e.bJaEfetivado);
    EXPECT_EQ(textos(b.msg), QStringList{TEfetivaOrc::kJaEfetivado});
    EXPECT_EQ(estado(b), depois);
}

// The short lines lost take their share of what the discounts apply to: each discount is bounded
// by what the kept lines leave, the kept lines' net values follow, the order owes no less than
// nothing, and the notice says what was lowered once the conversion stands.
TEST(EfetivaOrc, LinhasCurtasLimitamOsDescontos)
{
    const struct {
        const char* caso;
        double desPc, desSv, desGer; // given on the budget of 100,00 in parts and 60,00 in services
        const char* depois;          // CM_DES_PC|CM_DES_SV|CM_VAL_DES|CM_VAL_TOT|CM_DIV_RST
        const char* aviso;
    } casos[] = {
        {"parts discount over the kept parts", 80, 0, 0, "60.00|0.00|0.00|60.00|60.00",
         "Os descontos passaram do valor a que se aplicam e foram reduzidos:\r- desconto nos PRODUTOS: de 80,00 para 60,00"},
        {"general over what is left", 0, 0, 150, "0.00|0.00|120.00|0.00|0.00",
         "Os descontos passaram do valor a que se aplicam e foram reduzidos:\r- desconto GERAL: de 150,00 para 120,00"},
        {"within bounds", 20, 10, 5, "20.00|10.00|5.00|85.00|85.00", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        orcamento(b);
        configura(b, "N", "N", "N", "S");
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_DES_PC = ?, CM_DES_SV = ?, CM_VAL_DES = ?, CM_VAL_TOT = 160 - ? WHERE CM_COD_OS = 900"),
              {c.desPc, c.desSv, c.desGer, c.desPc + c.desSv + c.desGer});
        b.msg.respostas = {true, true, false};
        TEfetivaOrc e(*b.dm);
        ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
        const QSqlDatabase db = b.dm->DBAUTO();
        EXPECT_EQ(linhas(db, s("SELECT O.CM_DES_PC, O.CM_DES_SV, O.CM_VAL_DES, O.CM_VAL_TOT, P.CM_DIV_RST FROM TAB_CAD_OS O "
                               "JOIN TAB_CTR_PGT P ON P.CM_COD_OS = O.CM_COD_OS WHERE O.CM_COD_OS = 900")),
                  QStringList{s(c.depois)});
        if (*c.aviso) {
            // The part kept carries the parts' discount in its net value.
            EXPECT_EQ(linhas(db, s("SELECT SUM(CM_VAL_LIQ) FROM TAB_PEC_OS WHERE CM_COD_OS = 900")),
                      QStringList{QString::number(60 - std::min(c.desPc, 60.0), 'f', 2)});
            EXPECT_EQ(textos(b.msg).mid(3, 1), QStringList{s(c.aviso)});
        } else {
            EXPECT_EQ(textos(b.msg).size(), 4); // the three questions, then the success
        }
    }
}

// A budget never saved is saved first on Yes and then converted; the entry takes the server's
// date; with short stock allowed (CM_TER_EST off) every line stays, without a question; with no
// order window to open, the success notice.
TEST(EfetivaOrc, SemNumeroSalvaAntesEComEstoqueLivreMantemTodasAsLinhas)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "N");
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL"));
    b.msg.respostas = {true, true, true}; // save; confirm; the current date and time
    TEfetivaOrc e(*b.dm);
    int salvas = 0, pendentes = 0;
    e.Salva = [&] {
        ++salvas;
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 6 WHERE CM_COD_OS = 900")); // as the window's save numbers it
        return true;
    };
    e.GravaPendentes = [&] { return ++pendentes, true; };
    e.AbreOs = [](int) { return false; };
    ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_EQ(salvas, 1);
    EXPECT_EQ(pendentes, 1);
    EXPECT_FALSE(e.bAbreOs);
    EXPECT_EQ(textos(b.msg), (QStringList{s("Antes de efetivar esse ORÇAMENTO é necessário salvá-lo. Deseja salvar agora?"), kConfirma,
                                          kData, s("ORÇAMENTO efetivado com sucesso!")}));
    EXPECT_EQ(b.Valor(s("SELECT IIF(CM_DAT_ENT = CURRENT_DATE, 1, 0) FROM TAB_CAD_OS WHERE CM_COD_OS = 900")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_TIP = 'OS'")).toInt(), 3); // only the empty line went
    EXPECT_EQ(linhas(b.dm->DBAUTO(), s("SELECT CM_COD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 502")),
              QStringList{s("502|-1.00")});
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_CTR_PGT WHERE CM_COD_OS = 900")).toDouble(), 150.0);
}

// Two lines of one product that each fit what is available but not together: with short lines
// refused (CM_TER_EST on) the later one is short, so the order never takes more than the stock
// holds.
TEST(EfetivaOrc, LinhasDoMesmoProdutoContamJuntas)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "S");
    // 3 of product 501 on line 1, 8 more on line 5: 11 of the 10 available.
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (5, 900, 5, 'OC', 501, 'FILTRO', 8, 20, 160, 160, 7)"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 260, CM_VAL_TOT = 310 WHERE CM_COD_OS = 900"));
    b.msg.respostas = {true, true, false};
    TEfetivaOrc e(*b.dm);
    ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_EQ(textos(b.msg).mid(0, 3), (QStringList{kConfirma, kCurtas, kData}));
    const QSqlDatabase db = b.dm->DBAUTO();
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_POS FROM TAB_PEC_OS ORDER BY CM_COD_POS")), (QStringList{s("1"), s("4")}));
    EXPECT_EQ(linhas(db, s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 501")), QStringList{s("7.00")});
    EXPECT_EQ(linhas(db, s("SELECT CM_VAL_TOT FROM TAB_CTR_PGT WHERE CM_COD_OS = 900")), QStringList{s("110.00")});
}

// Lines and stock keep thousandths: two lines of 0,004 against 0,005 available are not both
// taken because each rounds to no hundredth at all.
TEST(EfetivaOrc, LinhasDeMilesimosContamEmMilesimos)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "S");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = 0.005, CM_QTD_EST = 0.005 WHERE CM_COD_EST = 501"));
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_QTD_POS = 0.004, CM_VAL_TOT = 0.08, CM_VAL_LIQ = 0.08 WHERE CM_COD_POS = 1"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (5, 900, 5, 'OC', 501, 'FILTRO', 0.004, 20, 0.08, 0.08, 7)"));
    b.msg.respostas = {true, true, false};
    TEfetivaOrc e(*b.dm);
    ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_EQ(textos(b.msg).mid(0, 3), (QStringList{kConfirma, kCurtas, kData}));
    const QSqlDatabase db = b.dm->DBAUTO();
    EXPECT_EQ(linhas(db, s("SELECT CM_COD_POS FROM TAB_PEC_OS ORDER BY CM_COD_POS")), (QStringList{s("1"), s("4")}));
    EXPECT_EQ(b.Valor(s("SELECT CAST(CM_QTD_DSP * 1000 AS INTEGER) FROM TAB_CAD_PROD WHERE CM_COD_EST = 501")).toInt(), 1);
}

// Two stations converting the same budget at once: one converts it, the other is told it was
// converted; one number, one mark, one payment control, the stock taken once.
TEST(EfetivaOrc, DuasEstacoesUmaSoEfetiva)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "N");
    const qlonglong gerador = geradorOs(b);
    std::atomic<int> feitas{0}, recusadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        msg.respostas = {true, true};
        TEfetivaOrc e(estacao);
        if (e.Efetiva(kOrcEfetiva))
            ++feitas;
        else if (e.bJaEfetivado && !msg.ditas.isEmpty() && msg.ditas.last().texto == TEfetivaOrc::kJaEfetivado)
            ++recusadas;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    EXPECT_EQ(geradorOs(b), gerador + 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_PGT")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 501")).toDouble(), 7.0);
}

// The engine refusing a write half-way (here the payment control) rolls the whole conversion
// back: the budget, its lines (the short and empty ones too), the copied commission and the
// stock stay as they were, with the engine's text told.
TEST(EfetivaOrc, ErroDoBancoNoMeioDeixaOOrcamentoIntacto)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "S");
    b.Sql(s("CREATE EXCEPTION E_TESTE_EFETIVA 'controle recusado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_EFETIVA FOR TAB_CTR_PGT BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_EFETIVA; END"));
    const QStringList antes = estado(b);
    b.msg.respostas = {true, true, true};
    TEfetivaOrc e(*b.dm);
    int aberturas = 0;
    e.AbreOs = [&](int) { return ++aberturas, true; };
    EXPECT_FALSE(e.Efetiva(kOrcEfetiva));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("controle recusado"))) << b.msg.ditas.last().texto.toStdString();
    EXPECT_EQ(e.iNumOs, 0);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(estado(b), antes);
    EXPECT_EQ(linhas(b.dm->DBLOG(), s("SELECT COUNT(*) FROM TAB_LOG")), QStringList{s("0")});
}

// Through the window's hooks: with no main window the order cannot be opened afterwards (the
// success notice); with one, its order timer is armed on the new order, for the order itself (a
// vehicle's new-order flag left over is cleared), and the budget window is to close.
TEST(EfetivaOrc, PelaJanelaArmaAAberturaDaOrdemNaJanelaPrincipal)
{
    TTesteBanco b;
    orcamento(b);
    configura(b, "N", "N", "N", "N");
    {
        QDialog solta;
        EXPECT_FALSE(EfetivaOrc::AgendaAberturaOs(&solta, kOrcEfetiva));
    }
    TfrmPrincipal principal(*b.dm);
    QDialog janela(&principal);
    principal.bOsVec = true;
    b.msg.respostas = {true, true};
    TEfetivaOrc e(*b.dm);
    EfetivaOrc::LigaJanela(e, *b.dm, &janela);
    ASSERT_TRUE(e.Efetiva(kOrcEfetiva)) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_TRUE(e.bAbreOs);
    EXPECT_TRUE(principal.TimerEfetivaOS->isActive());
    principal.TimerEfetivaOS->stop();
    EXPECT_EQ(principal.iCodOs, kOrcEfetiva);
    EXPECT_FALSE(principal.bOsVec);
    EXPECT_EQ(textos(b.msg), (QStringList{kConfirma, kData}));
}

// The budget window's button through NaJanela: a refusal shows the budget again, its lines posted
// first by the window's save; a conversion closes the window with the order's opening armed.
TEST(EfetivaOrc, NaJanelaRecusaFicaNoOrcamentoEfetivadaFechaAJanela)
{
    TOrcamentoNaJanela o;
    TTesteBanco& b = o.b;
    TFrmOs* frm = o.abre<TFrmOs>("TFrmOs");
    ASSERT_NE(frm, nullptr);
    TfrmPrincipal& principal = *o.principal;
    int salvas = 0, mostras = 0;
    const auto salva = [&] { return ++salvas, true; };
    const auto mostra = [&] { ++mostras; };

    b.msg.respostas = {false}; // not now
    EfetivaOrc::NaJanela(*b.dm, *frm, salva, mostra);
    EXPECT_EQ(textos(b.msg), QStringList{kConfirma});
    EXPECT_EQ(salvas, 1);
    EXPECT_EQ(mostras, 1);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->Logica().Codigo(), kOrcEfetiva);
    EXPECT_FALSE(principal.TimerEfetivaOS->isActive());

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EfetivaOrc::NaJanela(*b.dm, *frm, salva, mostra);
    EXPECT_EQ(textos(b.msg), (QStringList{kConfirma, kData}));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_TRUE(principal.TimerEfetivaOS->isActive());
    principal.TimerEfetivaOS->stop();
    EXPECT_EQ(principal.iCodOs, kOrcEfetiva);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_CAD_OS WHERE CM_COD_OS = 900")).toString(), s("OS"));
}

// Without the window's own save, the record's: an unsaved budget is saved through it (numbered by
// the record's series) before the conversion goes on.
TEST(EfetivaOrc, NaJanelaSemSalvarDaJanelaUsaOSalvarDoRegistro)
{
    TOrcamentoNaJanela o;
    TTesteBanco& b = o.b;
    TFrmOs* frm = o.abre<TFrmOs>("TFrmOs");
    ASSERT_NE(frm, nullptr);
    TfrmPrincipal& principal = *o.principal;
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL"));
    ASSERT_TRUE(frm->Logica().Abre(kOrcEfetiva) && frm->Logica().NaoSalva());
    b.msg.respostas = {true, true, true}; // save; confirm; the current date and time
    EfetivaOrc::NaJanela(*b.dm, *frm);
    EXPECT_FALSE(frm->isVisible()) << textos(b.msg).join(s(" / ")).toStdString();
    EXPECT_TRUE(principal.TimerEfetivaOS->isActive());
    principal.TimerEfetivaOS->stop();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT WHERE CM_COD_OS = 900")).toInt(), 1);
}

#include "orders/FrmNovoSvOrc.h"

#include <QPushButton>

// The budget window's "Transformar em OS" runs the conversion: the budget becomes the order, the
// window closes and the main window's timer is to open the order.
TEST(EfetivaOrc, BotaoDaJanelaDoOrcamentoEfetiva)
{
    TOrcamentoNaJanela o;
    TTesteBanco& b = o.b;
    auto* frm = o.abre<TFrmNovoSvOrc>("TFrmNovoSvOrc");
    ASSERT_NE(frm, nullptr);
    TfrmPrincipal& principal = *o.principal;
    b.msg.respostas = {true, true};
    frm->Btnpgto->click();
    EXPECT_EQ(textos(b.msg), (QStringList{kConfirma, kData}));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(principal.TimerEfetivaOS->isActive());
    principal.TimerEfetivaOS->stop();
    EXPECT_EQ(principal.iCodOs, kOrcEfetiva);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_CAD_OS WHERE CM_COD_OS = 900")).toString(), s("OS"));
}
