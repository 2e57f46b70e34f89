// A sale of two parts and one service made from an order, sent with "Transmitir" to the loopback
// authority by a regular-regime company (CRT 3; a second whose option for the Simples is pending,
// 2027-01-04) and by the Simples Nacional's issuers of each CRT and regime: the items carry
// IBSCBS with the base and values worked by hand below, the note IBSCBSTot and vNFTot, the XML is
// valid against the current schema package and signed, the authority authorises it and refuses
// the same note without the group (1115) or with the Simples' group changed; a year without a
// reference rate for its CBS is refused before anything is sent, naming the window; a new
// installation's note of 2027 carries the published reference less 0,1 point, nothing typed.
#include "AbrePrepNFeTeste.h"
#include "core/Utf8.h"
#include "fiscal/nfe/controle/ConsultaListaCtrNF.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "context/DMPrincipal.h"
#include "support/AssistenteTributos.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/IbsCbsAutoridade.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"
#include "support/RegrasAutoridadeNFe.h"
#include "support/RelogioDoProcesso.h"
#include "support/TestesIbsCbs.h"
#include "support/XmlFerramentas.h"
#include "taxes/FrmCadTributosProd.h"
#include "taxes/FrmIbsCbs.h"
#include "taxes/FrmIbsCbsSimples.h"
#include "taxes/IbsCbsSimples.h"
#include "taxes/TributosIcms.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kOsReforma = 4101;

class ReformaNFe : public TEmissaoNFeTeste {
public:
    int iCod = 0;

    void SetUp() override
    {
        FixturaNFe::ProdutoEmissao(*banco.dm);
        banco.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_POR_CNT_TRIB, CM_FONTE_TRIB, CM_COD_LST_SV, "
                    "CM_IND_ISS_SV, CM_IND_INCENT_SV, CM_COD_SV_NFE, CM_NUM_PROC_SV) VALUES (?, 'ALINHAMENTO', 'ALN', 16.5, "
                    "'IBPT', ' 14.01 ', 1, 2, '1401', 'PROC-77')"),
                  {FixturaNFe::kServicoOrdem});
    }
    // Order iCodOS of the SP customer: parts PF-1 (2 x 45,00) and PF-2 (1 x 60,00), service ALN
    // (1 x 120,00); its NF-e made with parts and services, dated dData.
    void documento(int iCodOS, const QDate& dData)
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::Ordem(dm, iCodOS);
        banco.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                    "'45678901000175') WHERE CM_COD_OS = ?"),
                  {iCodOS});
        FixturaNFe::PecaOrdem(dm, iCodOS * 10 + 1, iCodOS, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
        FixturaNFe::PecaOrdem(dm, iCodOS * 10 + 2, iCodOS, FixturaNFe::kProdutoCest, s("PF-2"), s("PC"), 1, 60, 60);
        FixturaNFe::ServicoOrdem(dm, iCodOS * 10 + 3, iCodOS, FixturaNFe::kServicoOrdem, s("ALN"), 1, 120, 120);
        FixturaNFe::FechaOrdem(dm, iCodOS, 0);
        TPrepNFe prep(dm);
        ASSERT_TRUE(GeraNFeOS(prep, iCodOS, false, true, true));
        iCod = prep.iCodDanfeCriada;
        ASSERT_GT(iCod, 0);
        // The service's CFOP, as the user types it on its line (the catalogue service has none).
        banco.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CFOP = '5933' WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'SV'"), {iCod});
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ?, CM_DAT_ENT_SAI = ? WHERE CM_COD_DANFE = ?"), {dData, dData, iCod});
    }
    // "Transmitir" as the window runs it: the send confirmed, the e-mail declined; the DANFE it
    // shows printed to sPdf.
    void transmite(const QString& sPdf)
    {
        TPrepNFe prep(*banco.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE& m = Modulo();
        TTransmissaoNFe t(prep, m);
        t.PreValida = [] { return true; };
        t.Nota = [](const QString&, int, bool) { return true; };
        banco.msg.ditas.clear();
        msg.ditas.clear();
        banco.msg.respostas = {true, false};
        ImprimePreviaEmPDF([&t] { t.Transmitir(); }, sPdf);
    }
    QStringList ditas() const { return banco.msg.Textos() + msg.Textos(); }
    void pelasJanelas(bool bMigrada);
};

// The text of every element of that name in the XML, in order.
QStringList elementosReforma(const QByteArray& xml, const QString& nome)
{
    QStringList r;
    const QRegularExpression e(s("<%1>([^<]*)</%1>").arg(nome));
    for (auto it = e.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

} // namespace

// Worked by hand for both regimes (the same fill-in defaults: ICMS at 0 %, PIS 1,65 %, COFINS
// 7,60 % on the parts, which a note of 2027 no longer carries; the service with neither):
//   PF-1: vBC = 90,00 (no PIS nor COFINS to take off); IBS UF 90,00 x 0,05 % = 0,045 -> 0,05,
//         IBS Mun 0,05; CBS 90,00 x 8,8 % = 7,92;
//   PF-2: vBC = 60,00; 0,03 twice; 5,28;
//   ALN:  vBC = 120,00; 0,06 twice; 10,56;
//   totals: vBC 270,00, IBS UF 0,14, IBS Mun 0,14, IBS 0,28, CBS 23,76; vNF 270,00 (what the
//   customer pays), vNFTot 270,00 + 0,28 + 23,76 = 294,04; vPIS and vCOFINS 0,00 and no item
//   with a PIS or COFINS group.
TEST_F(ReformaNFe, ASaleOfPartsAndAServiceCarriesIbsAndCbsForEachRegime)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 2, 10, 0)))
        return;
    const struct {
        const char* nome;
        int iRegime;
        const char* csosn;
        int iCodOS;
        QDate data;
        const char* crt;
        const char* regime;
        const char* cstPis2026; // the PIS and COFINS code the shop's fill-in defaults give the parts
        // The PIS group of the parts and of the service (whose own row says 01) as the note of
        // 2027 carries them.
        const char *pisPeca, *pisServico;
    } casos[] = {
        {"regime normal", FixturaNFe::kRegimeNormal, "00", 4101, QDate(2027, 1, 2), "3", "", "01",
         "<PIS><PISNT><CST>08</CST></PISNT></PIS>", "<PIS><PISNT><CST>08</CST></PISNT></PIS>"},
        // The Simples Nacional's issuer of 2027 without the regular IBS/CBS: TheSimplesIssuerCarriesItsGroupsByItsCrtAndRegime.
        {"regime normal, opção pendente pelo Simples com o regime regular", FixturaNFe::kRegimeNormal, "00", 4102,
         QDate(2027, 1, 4), "3", "4", "01", "<PIS><PISNT><CST>08</CST></PISNT></PIS>", "<PIS><PISNT><CST>08</CST></PISNT></PIS>"},
        // The Simples issuer that opted for the regular IBS/CBS carries the regular groups, and the
        // contributions' codes its notes of 2026 carried.
        {"Simples Nacional com o regime regular do IBS/CBS", FixturaNFe::kRegimeSimples, "102", 4105, QDate(2027, 1, 4), "1", "1", "49",
         "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>",
         "<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"},
    };
    // Each item's group of that name, whole, in order.
    const auto grupos = [](const QByteArray& x, const QByteArray& nome) {
        QList<QByteArray> r;
        for (qsizetype i = x.indexOf("<" + nome + ">"); i >= 0; i = x.indexOf("<" + nome + ">", i + 1))
            r << x.mid(i, x.indexOf("</" + nome + ">", i) + nome.size() + 3 - i);
        return r;
    };
    const QString sSchema = s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010h/nfe_v4.00.xsd");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FixturaNFe::Empresa(*banco.dm, c.iRegime);
        TestesIbsCbs::DigitaSimples(banco.dm->DBAUTO(), s(c.regime));
        banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = ?, CM_CST_PIS = ?, CM_CST_COFINS = ?"),
                  {s(c.csosn), s(c.cstPis2026), s(c.cstPis2026)});
        documento(c.iCodOS, c.data);
        const int antes = int(autoridade.Recebidas().size());
        const QString sPdf = banco.inst.Caminho(s("danfe-%1.pdf").arg(c.iCodOS));
        transmite(sPdf);
        ASSERT_EQ(autoridade.Recebidas().size(), antes + 1) << ditas().join(s(" | ")).toStdString();
        const TAutoridadeNFe::Nota n = autoridade.Recebidas().last();
        EXPECT_EQ(n.cStat, 100) << ditas().join(s(" | ")).toStdString();
        const QByteArray& x = n.xml;
        EXPECT_EQ(elementosReforma(x, s("CRT")), QStringList{s(c.crt)});
        EXPECT_EQ(elementosReforma(x, s("dhEmi")).value(0).left(10), c.data.toString(Qt::ISODate));
        EXPECT_EQ(elementosReforma(x, s("cClassTrib")), (QStringList{s("000001"), s("000001"), s("000001")}));
        EXPECT_EQ(elementosReforma(x, s("vIBSUF")), (QStringList{s("0.05"), s("0.03"), s("0.06"), s("0.14")}));
        EXPECT_EQ(elementosReforma(x, s("vIBSMun")), (QStringList{s("0.05"), s("0.03"), s("0.06"), s("0.14")}));
        EXPECT_EQ(elementosReforma(x, s("vIBS")), (QStringList{s("0.10"), s("0.06"), s("0.12"), s("0.28")}));
        EXPECT_EQ(elementosReforma(x, s("vCBS")), (QStringList{s("7.92"), s("5.28"), s("10.56"), s("23.76")}));
        EXPECT_EQ(elementosReforma(x, s("pCBS")), (QStringList{s("8.8000"), s("8.8000"), s("8.8000")}));
        EXPECT_EQ(elementosReforma(x, s("vBCIBSCBS")), QStringList{s("270.00")});
        EXPECT_EQ(elementosReforma(x, s("vNF")), QStringList{s("270.00")});
        EXPECT_EQ(elementosReforma(x, s("vNFTot")), QStringList{s("294.04")});
        // The contributions are gone: the totals' two fields at zero, and each item carries both
        // groups without values (the authority refuses an item without them) and no ST group.
        EXPECT_EQ(elementosReforma(x, s("vPIS")).last(), s("0.00"));
        EXPECT_EQ(elementosReforma(x, s("vCOFINS")).last(), s("0.00"));
        const QList<QByteArray> pis{c.pisPeca, c.pisPeca, c.pisServico};
        QList<QByteArray> cofins;
        for (const QByteArray& g : pis)
            cofins << QByteArray(g).replace("PIS", "COFINS");
        EXPECT_EQ(grupos(x, "PIS"), pis);
        EXPECT_EQ(grupos(x, "COFINS"), cofins);
        for (const char* grupo : {"<PISST>", "<COFINSST>"})
            EXPECT_FALSE(x.contains(grupo)) << grupo;
        // The same note without them is refused as the authority refuses it: 745, then 748.
        const auto sem = [&](const QList<QByteArray>& tirados) {
            QByteArray r = x;
            for (const QByteArray& g : tirados)
                r.replace(g, "");
            return RegrasAutoridadeNFe::Confere(r, 55);
        };
        EXPECT_EQ(sem(pis).cStat, RegrasAutoridadeNFe::kSemGrupoPIS);
        EXPECT_EQ(sem(pis).motivo, QByteArray("Rejeição: NF-e sem grupo do PIS [nItem: 1]"));
        EXPECT_EQ(sem(cofins).cStat, RegrasAutoridadeNFe::kSemGrupoCOFINS);
        const QStringList bases = elementosReforma(QByteArray(x).replace("<gIBSCBS><vBC>", "<gIBSCBS><vBCReforma>").replace(
                                                       "</vBC><gIBSUF>", "</vBCReforma><gIBSUF>"),
                                                   s("vBCReforma"));
        EXPECT_EQ(bases, (QStringList{s("90.00"), s("60.00"), s("120.00")}));
        EXPECT_EQ(elementosReforma(x, s("tpRegimeIBSCBS")), s(c.regime).isEmpty() ? QStringList() : QStringList{s(c.regime)});
        EXPECT_EQ(XmllintDiz(x, sSchema), QString());
        EXPECT_EQ(Xmlsec1Diz(x, {s("infNFe")}), QString());
        // The same note without the group is refused as the authority refuses it.
        const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(IbsCbsAutoridade::SemGrupos(x), {});
        EXPECT_EQ(r.cStat, 1115);
        EXPECT_EQ(r.motivo, QByteArray("Rejeição: IBS/CBS não informado [nItem: 1]"));
        // The DANFE's tax block shows them beside the approximate taxes.
        const QString sDanfe = TextoDoPDF(sPdf);
        for (const char* esperado : {"VALOR DO IBS\n0,28", "VALOR DA CBS\n23,76", "V. TOTAL NF C/ IBS/CBS\n294,04",
                                     "BASE DE CÁLC. IBS/CBS\n270,00", "VALOR TOTAL DA NOTA FISCAL\n270,00"})
            EXPECT_TRUE(sDanfe.contains(s(esperado))) << esperado << "\n" << sDanfe.toStdString();
        // The issuer's regime in its box, and under each item its class, base, rates and values.
        EXPECT_TRUE(sDanfe.contains(s("CRT: %1").arg(s(c.crt) == s("3") ? s("3 - REGIME NORMAL") : s("1 - SIMPLES NACIONAL"))))
            << sDanfe.toStdString();
        for (const char* esperado :
             {"PECA PF-1\nTotal aproximado de tributos: R$28,31 Fonte: IBPT\nCLASSIF. TRIB. IBS/CBS: 000001 CST: 000 BC IBS/CBS: 90,00\n"
              "IBS UF 0,05% 0,05 IBS MUN 0,05% 0,05 CBS 8,80% 7,92",
              "CLASSIF. TRIB. IBS/CBS: 000001 CST: 000 BC IBS/CBS: 60,00\nIBS UF 0,05% 0,03 IBS MUN 0,05% 0,03 CBS 8,80% 5,28",
              "CLASSIF. TRIB. IBS/CBS: 000001 CST: 000 BC IBS/CBS: 120,00\nIBS UF 0,05% 0,06 IBS MUN 0,05% 0,06 CBS 8,80% 10,56"})
            EXPECT_TRUE(sDanfe.contains(s(esperado))) << esperado << "\n" << sDanfe.toStdString();
        // The header keeps the totals for the lists.
        EXPECT_EQ(banco.Linha(s("SELECT CAST(CM_TOT_IBS AS VARCHAR(20)) AS I, CAST(CM_TOT_CBS AS VARCHAR(20)) AS C, "
                                "CAST(CM_TOT_NF_TOT AS VARCHAR(20)) AS T FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                              {iCod}),
                  (QVariantMap{{s("I"), s("0.28")}, {s("C"), s("23.76")}, {s("T"), s("294.04")}}));
        // The preparation window shows them, never to be typed.
        std::unique_ptr<QDialog> janela;
        TFrmNovoPrepNFE* w = AbrePrepNFe(janela, *banco.dm, iCod);
        ASSERT_NE(w, nullptr);
        QStringList totais;
        for (const TEditValor* e : std::as_const(w->EdtTotaisReforma)) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            totais << e->objectName() + s("=") + e->text();
        }
        EXPECT_EQ(totais, (QStringList{s("EdtCM_TOT_BC_IBSCBS=270,00"), s("EdtCM_TOT_IBS=0,28"), s("EdtCM_TOT_CBS=23,76"),
                                       s("EdtCM_TOT_NF_TOT=294,04")}));
        // A note of 2027 shows no PIS nor COFINS among its totals.
        for (const char* campo : {"EdtCM_VAL_PIS", "EdtCM_VAL_COFINS"}) {
            const QWidget* e = w->findChild<QWidget*>(s(campo));
            ASSERT_NE(e, nullptr) << campo;
            EXPECT_TRUE(e->isHidden()) << campo;
        }
    }
    // The control list's totals of the month: both notes' IBS and CBS and their total with them.
    ConsultaListaCtrNF::TFiltro f;
    f.dIni = QDate(2027, 1, 1);
    f.dFim = QDate(2027, 1, 31);
    f.sAmbiente = s("2");
    const ConsultaListaCtrNF::TTotaisReforma tot = ConsultaListaCtrNF::TotaisReforma(banco.dm->DBAUTO(), f);
    EXPECT_EQ(tot.vIBS.Centavos(), 84);
    EXPECT_EQ(tot.vCBS.Centavos(), 7128);
    EXPECT_EQ(tot.vNFTot.Centavos(), 88212);
}

// A note prepared in December, its parts with the IPI of then (10 % of 90,00 and of 60,00: 9,00
// and 6,00, the note 285,00) and the PIS and COFINS of then, sent on 2027-01-04 with its date
// brought to the day: the lines lose the IPI and show the contributions as the note carries them
// (CST 08, no rate), the header's totals follow, the user is told of each line, and the authority
// gets no IPI and vNF 270,00.
TEST_F(ReformaNFe, ANoteOfDecemberSentInJanuaryCarriesNoIpi)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    FixturaNFe::Empresa(*banco.dm, FixturaNFe::kRegimeNormal);
    documento(4104, QDate(2026, 12, 30));
    banco.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CST_IPI = '50', CM_COD_ENQ_IPI = '999', CM_TIP_CALC_IPI = 1, CM_BC_IPI = CM_VAL_TOT, "
                "CM_ALQ_IPI = 10, CM_TOT_IPI = CM_VAL_TOT / 10, CM_CST_PIS = '01', CM_TIP_CALC_PIS = 1, CM_BC_PIS = CM_VAL_TOT, "
                "CM_ALQ_PIS = 1.65, CM_TOT_PIS = CM_VAL_TOT * 0.0165, CM_CST_COFINS = '01', CM_TIP_CALC_COFINS = 1, "
                "CM_BC_COFINS = CM_VAL_TOT, CM_ALQ_COFINS = 7.6, CM_TOT_COFINS = CM_VAL_TOT * 0.076 "
                "WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'PC'"),
              {iCod});
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TOT_IPI = 15, CM_VAL_PIS = 2.48, CM_VAL_COFINS = 11.40, CM_TOT_NF = 285 "
                "WHERE CM_COD_DANFE = ?"),
              {iCod});
    TPrepNFe prep(*banco.dm);
    ASSERT_TRUE(prep.Abre(iCod));
    TFrmNovoModuloNFE& m = Modulo();
    TTransmissaoNFe t(prep, m);
    t.PreValida = [] { return true; };
    t.Nota = [](const QString&, int, bool) { return true; };
    // Go on with the date of before, bring it to the day, send, no e-mail.
    banco.msg.respostas = {true, true, true, false};
    const int antes = int(autoridade.Recebidas().size());
    ImprimePreviaEmPDF([&t] { t.Transmitir(); }, banco.inst.Caminho(s("dezembro.pdf")));
    ASSERT_EQ(autoridade.Recebidas().size(), antes + 1) << ditas().join(s(" | ")).toStdString();
    const TAutoridadeNFe::Nota n = autoridade.Recebidas().last();
    EXPECT_EQ(n.cStat, 100) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(elementosReforma(n.xml, s("dhEmi")).value(0).left(10), s("2027-01-04"));
    EXPECT_EQ(elementosReforma(n.xml, s("vIPI")), (QStringList{s("0.00"), s("0.00"), s("0.00")}));
    EXPECT_EQ(elementosReforma(n.xml, s("vNF")), QStringList{s("270.00")});
    EXPECT_EQ(elementosReforma(n.xml, s("vPIS")), QStringList{s("0.00")});
    EXPECT_EQ(n.xml.count("<PIS><PISNT><CST>08</CST></PISNT></PIS>"), 3);
    // What the preparation shows now: the lines and the header as the note carries them.
    const QVariantMap peca = banco.Linha(s("SELECT FIRST 1 CM_TOT_IPI, CM_ALQ_IPI, CM_CST_PIS, CM_ALQ_PIS, CM_TOT_PIS FROM TAB_ITEM_DANFE "
                                           "WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'PC' ORDER BY CM_COD_ITE_DANFE"),
                                         {iCod});
    EXPECT_EQ(peca.value(s("CM_TOT_IPI")).toDouble(), 0.0);
    EXPECT_EQ(peca.value(s("CM_ALQ_IPI")).toDouble(), 0.0);
    EXPECT_EQ(peca.value(s("CM_CST_PIS")).toString().trimmed(), s("08"));
    EXPECT_EQ(peca.value(s("CM_ALQ_PIS")).toDouble(), 0.0);
    EXPECT_EQ(peca.value(s("CM_TOT_PIS")).toDouble(), 0.0);
    const QVariantMap cab = banco.Linha(s("SELECT CM_TOT_IPI, CM_TOT_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_EQ(cab.value(s("CM_TOT_IPI")).toDouble(), 0.0);
    EXPECT_EQ(cab.value(s("CM_TOT_NF")).toDouble(), 270.0);
    const QString sDito = ditas().join(s(" | "));
    EXPECT_TRUE(sDito.contains(s("Com a data de emissão de 04/01/2027:\nItem PF-1 (")) && sDito.count(s("o IPI foi zerado")) == 2 && sDito.contains(s("Confira os pagamentos e as parcelas da nota.")))
        << sDito.toStdString();
}

// A note dated in a year without a reference rate for its CBS (2028: none published, none typed)
// is refused before anything is sent, the message naming the window where the rate is set.
TEST_F(ReformaNFe, AYearWithoutItsCbsIsRefusedBeforeTheSend)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    banco.Sql(s("UPDATE TAB_ALQ_IBSCBS SET CM_ALQ_REF_CBS = NULL WHERE CM_ANO = 2028"));
    documento(4103, QDate(2028, 1, 3));
    transmite(banco.inst.Caminho(s("nada.pdf")));
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
    EXPECT_TRUE(ditas().join(s(" | ")).contains(
        s("A alíquota de referência da CBS de 2028 não foi informada: em 2027 e 2028 a CBS é a alíquota de referência "
          "menos 0,1 ponto percentual (EC 132/2023, ADCT art. 127; LC 214/2025, arts. 347 e 349); digite-a em Produtos > "
          "Cad. de Produtos > FISCAL > TRIBUTAÇÃO > ICMS > Incluir ou Alterar > Alíquotas IBS/CBS antes de emitir o "
          "documento.")))
        << ditas().join(s(" | ")).toStdString();
    // The program's refusal, said to be so: nothing reached the authority to answer it.
    EXPECT_TRUE(ditas().join(s(" | ")).contains(TFrmNovoModuloNFE::FalhaLocalNFE(QString(), TTipoEnvioNFe::NFe)))
        << ditas().join(s(" | ")).toStdString();
    EXPECT_FALSE(ditas().join(s(" | ")).contains(s("MENSAGEM RETORNADA PELO SERVIDOR DA RECEITA")));
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("PR")) << "the document stays to send again";
}

// A line whose class the table lacks (a code kept from before the table was replaced) is refused
// before anything is sent, naming the item and the code; the document stays to send again.
TEST_F(ReformaNFe, AnItemWhoseClassTheTableLacksIsRefusedBeforeTheSend)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 2, 10, 0)))
        return;
    documento(4105, QDate(2027, 1, 2));
    banco.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CST_IBSCBS = '000', CM_CCLASSTRIB = '999999' WHERE CM_COD_DANFE = ? AND "
                "CM_PC_SV = 'SV'"),
              {iCod});
    transmite(banco.inst.Caminho(s("nada.pdf")));
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
    EXPECT_TRUE(ditas().join(s(" | ")).contains(s("Item 3: a classificação tributária do IBS/CBS \"999999\" não está na tabela.")))
        << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("PR"));
}

// A fuel line of CST 620 (taxed once, by its quantity) is refused before anything is sent, by a
// regular issuer and by a Simples one alike, naming the item and the class: the note would carry
// the regular group where the fuel's own is due, and the program holds no rates per unit for it.
TEST_F(ReformaNFe, AFuelLineTaxedOnceIsRefusedBeforeTheSend)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    const struct {
        const char* nome;
        int iRegTri;
        const char* csosn;
        int iCodOS;
    } casos[] = {{"CRT 3", 3, "00", 4106}, {"CRT 1 sem o regime regular", 1, "102", 4107}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FixturaNFe::Empresa(*banco.dm, c.iRegTri);
        TestesIbsCbs::DigitaSimples(banco.dm->DBAUTO(), QString());
        banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = ?"), {s(c.csosn)});
        documento(c.iCodOS, QDate(2027, 1, 4));
        banco.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CST_IBSCBS = '620', CM_CCLASSTRIB = '620001' WHERE CM_COD_DANFE = ? AND "
                    "CM_PC_SV = 'PC'"),
                  {iCod});
        const int antes = int(autoridade.Recebidas().size());
        transmite(banco.inst.Caminho(s("nada-%1.pdf").arg(c.iCodOS)));
        EXPECT_EQ(int(autoridade.Recebidas().size()), antes);
        EXPECT_TRUE(ditas().join(s(" | ")).contains(s("Item 1: a classificação tributária do IBS/CBS \"620001\" (CST 620)")))
            << ditas().join(s(" | ")).toStdString();
        EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("PR"));
    }
}

// Through the windows, as a shop does after installing this version (bMigrada: on the database
// the program before the reform left, its situation row made then, migrated at the start): the
// product's situation row with its class (chosen in the wizard from the table by its
// description; on the migrated database the row already shows 000/000001), no rate typed: the
// rates window (opened from the wizard) shows 2027's published reference rate and the CBS derived
// from it and takes no CBS; the note sent as it is, checked by the authority against the public
// table (11,2468 %), and its DANFE showing IBS and CBS. Worked by hand: CBS 90,00 x 11,2468 % =
// 10,12212 -> 10,12; 60,00 -> 6,74808 -> 6,75; 120,00 -> 13,49616 -> 13,50; 30,37 in all.
void ReformaNFe::pelasJanelas(bool bMigrada)
{
    banco.Sql(s("UPDATE TAB_ALQ_IBSCBS SET CM_ALQ_REF_CBS = NULL"));
    autoridade.RegrasIbsCbs(IbsCbsAutoridade::TRegras::Publica());
    if (bMigrada) {
        // A situation row the program before the reform made (no codes) and the migration of such
        // rows not yet run, as on the database of a shop that only updated; the start runs it.
        // (The whole schema's migration from before the reform: IbsCbs tests of taxes/.)
        banco.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_MOD_BC_ICMS, "
                    "CM_ALQ_ICMS, CM_ICMS_PDR, CM_CST_IBSCBS, CM_CCLASSTRIB) VALUES (900, ?, 'NORMAL', '00', '3', 0, 'S', NULL, NULL)"),
                  {FixturaNFe::kProdutoCest});
        banco.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 2442"));
        ASSERT_TRUE(banco.dm->ExecutaScriptsPendentes()) << banco.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(banco.Valor(s("SELECT CM_CST_IBSCBS || CM_CCLASSTRIB FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = 900")).toString(),
                  s("000000001"));
    }

    {
        TFrmCadTributosProd w(*banco.dm);
        w.iCodEst = FixturaNFe::kProdutoCest;
        if (bMigrada) {
            w.bEditando = true;
            w.CarregaSituTrib(FixturaNFe::kProdutoCest, s("00"));
            w.CarregaValores(s("00"));
            EXPECT_EQ(w.EdtCClassTrib->text() + w.EdtCstIbsCbs->text(), s("000001000"));
        } else {
            ASSERT_TRUE(EscolheSituacaoNoAssistente(w, s("00")));
            w.CmbModBcIcms->setCurrentIndex(3);
            w.EdtAlqIcms->setText(s("0,00"));
        }
        QuandoAbrir<TFrmSelClassTrib>([](TFrmSelClassTrib* sel) {
            sel->EdtProcura->setText(s("tributadas integralmente"));
            EXPECT_GE(sel->GrdClassTrib->rowCount(), 1);
            for (int i = 0; i < sel->GrdClassTrib->rowCount(); ++i)
                if (sel->GrdClassTrib->item(i, 0)->text() == QLatin1String("000001"))
                    sel->GrdClassTrib->selectRow(i);
            sel->BtnEscolher->click();
        });
        w.BtnClassTrib->click();
        EXPECT_EQ(w.EdtCClassTrib->text() + w.EdtCstIbsCbs->text(), s("000001000"));
        w.BtnConcluir->click();
        ASSERT_EQ(banco.Valor(s("SELECT CM_CCLASSTRIB FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? AND CM_COD_SITU = '00'"),
                              {FixturaNFe::kProdutoCest})
                      .toString(),
                  s("000001"))
            << banco.msg.Textos().join(s(" | ")).toStdString();
    }
    documento(4104, QDate(2027, 1, 2));

    // The rates window, from the wizard's button: 2027's reference and CBS shown, the CBS not typed.
    {
        TFrmCadTributosProd w(*banco.dm);
        bool bVista = false;
        QuandoAbrir<TFrmAliquotasIbsCbs>([&bVista](TFrmAliquotasIbsCbs* a) {
            for (int i = 0; i < a->GrdAliquotas->rowCount(); ++i)
                if (a->GrdAliquotas->item(i, 0)->text() == QLatin1String("2027")) {
                    bVista = true;
                    EXPECT_EQ(a->GrdAliquotas->item(i, 3)->text(), s("11,3468"));
                    EXPECT_EQ(a->GrdAliquotas->item(i, 4)->text(), s("11,2468"));
                    EXPECT_FALSE(a->GrdAliquotas->item(i, 4)->flags() & Qt::ItemIsEditable);
                }
            a->BtnGravar->click();
            a->BtnFechar->click();
        });
        w.BtnAliquotasIbsCbs->click();
        EXPECT_TRUE(bVista);
    }
    const QString sPdf = banco.inst.Caminho(s("danfe.pdf"));
    transmite(sPdf);
    ASSERT_EQ(autoridade.Recebidas().size(), 1) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(autoridade.Recebidas()[0].cStat, 100);
    EXPECT_EQ(elementosReforma(autoridade.Recebidas()[0].xml, s("pCBS")),
              (QStringList{s("11.2468"), s("11.2468"), s("11.2468")}));
    EXPECT_EQ(elementosReforma(autoridade.Recebidas()[0].xml, s("vCBS")),
              (QStringList{s("10.12"), s("6.75"), s("13.50"), s("30.37")}));
    const QString sDanfe = TextoDoPDF(sPdf);
    EXPECT_TRUE(sDanfe.contains(s("VALOR DA CBS\n30,37"))) << sDanfe.toStdString();
    EXPECT_TRUE(sDanfe.contains(s("VALOR DO IBS\n0,28")));
}

TEST_F(ReformaNFe, ThroughTheWindowsTheClassIsChosenAndTheCbsIsThePublishedReferenceLessItsReduction)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 2, 10, 0)))
        return;
    pelasJanelas(false);
}

TEST_F(ReformaNFe, ThroughTheWindowsOnADatabaseMigratedFromBeforeTheReform)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 2, 10, 0)))
        return;
    pelasJanelas(true);
}

// The Simples Nacional issuer's IBS/CBS of 2027 (NT 2026.005, package PL_010h) by its CRT and its
// regime for them (the settings), on the same order of two parts and a service. Worked by hand with
// the accountant's rates of the tests (IBS 0,5 %, CBS 4 %) on the bases 90,00, 60,00 and 120,00:
//   gIBSSN 0,45, 0,30, 0,60 (total 1,35); gCBSSN 3,60, 2,40, 4,80 (total 10,80); a product of
//   activity 90 (not taxable) carries them at zero;
//   the regular group as for the regular regime (IBS UF and Mun 0,05, 0,03, 0,06 each; CBS 8,8 %:
//   7,92, 5,28, 10,56), for CRT 2 without the regular IBS/CBS its CBS at zero;
//   vNFTot = vNF 270,00 + the regular IBS and CBS only (the Simples pays its share in its DAS); the
//   total's regular values and its gTribSN's two are written even where no item carries them (0,00).
// Each note is valid against PL_010h, the loopback authority (every rule on) authorises it, and
// the MEI's carries no IBSCBS at all.
TEST_F(ReformaNFe, TheSimplesIssuerCarriesItsGroupsByItsCrtAndRegime)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    const QStringList regular{s("7.92"), s("5.28"), s("10.56"), s("23.76")};
    const QStringList cbsZero{s("0.00"), s("0.00"), s("0.00"), s("0.00")};
    const QStringList ibsSN{s("0.45"), s("0.30"), s("0.60"), s("1.35")};
    const QStringList cbsSN{s("3.60"), s("2.40"), s("4.80"), s("10.80")};
    const QStringList nada;
    const struct {
        const char* nome;
        int iRegTri;
        const char* regime;
        const char* csosn;
        const char* atividade;
        int iCodOS;
        QStringList tpRegime, cAtivSN, vCBS, vIBSSN, vCBSSN, vNFTot;
    } casos[] = {
        {"CRT 1 sem o regime regular", 1, "", "102", "01", 4201, nada, {s("01"), s("01")}, {s("0.00")}, ibsSN, cbsSN,
         {s("270.00")}},
        {"CRT 1 com o regime regular", 1, "1", "102", "01", 4202, {s("1")}, {s("01"), s("01")}, regular, nada, nada,
         {s("294.04")}},
        {"CRT 2 sem o regime regular, peças não tributáveis", 2, "", "00", "90", 4203, nada, {s("90"), s("90")}, cbsZero, {s("0.00")},
         {s("0.00"), s("0.00"), s("4.80"), s("4.80")}, {s("270.28")}},
        {"CRT 2 com o regime regular", 2, "1", "00", "02", 4204, {s("1")}, {s("02"), s("02")}, regular, nada, nada,
         {s("294.04")}},
        {"CRT 3", 3, "", "00", "01", 4205, nada, nada, regular, nada, nada, {s("294.04")}},
        {"CRT 3, opção pendente pelo CRT 1", 3, "2", "00", "01", 4206, {s("2")}, {s("01"), s("01")}, regular, ibsSN, cbsSN,
         {s("294.04")}},
        {"CRT 3, opção pendente pelo CRT 2", 3, "3", "00", "01", 4207, {s("3")}, {s("01"), s("01")}, regular, {s("0.00")}, cbsSN,
         {s("294.04")}},
        {"CRT 3, opção pendente com o regime regular", 3, "4", "00", "01", 4208, {s("4")}, {s("01"), s("01")}, regular, nada,
         nada, {s("294.04")}},
        {"CRT 4 (MEI)", 4, "", "102", "01", 4209, nada, nada, nada, nada, nada, nada},
    };
    const QString sSchema = s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010h/nfe_v4.00.xsd");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FixturaNFe::Empresa(*banco.dm, c.iRegTri);
        TestesIbsCbs::DigitaSimples(banco.dm->DBAUTO(), s(c.regime));
        banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = ?"), {s(c.csosn)});
        banco.Sql(s("UPDATE TAB_CAD_PROD SET CM_CATIV_SN = ? WHERE CM_COD_EST = ?"), {s(c.atividade), FixturaNFe::kProdutoCest});
        documento(c.iCodOS, QDate(2027, 1, 4));
        const int antes = int(autoridade.Recebidas().size());
        transmite(banco.inst.Caminho(s("danfe-%1.pdf").arg(c.iCodOS)));
        ASSERT_EQ(autoridade.Recebidas().size(), antes + 1) << ditas().join(s(" | ")).toStdString();
        const TAutoridadeNFe::Nota n = autoridade.Recebidas().last();
        EXPECT_EQ(n.cStat, 100) << ditas().join(s(" | ")).toStdString();
        const QByteArray& x = n.xml;
        EXPECT_EQ(elementosReforma(x, s("CRT")), QStringList{QString::number(c.iRegTri)});
        EXPECT_EQ(elementosReforma(x, s("tpRegimeIBSCBS")), c.tpRegime);
        EXPECT_EQ(elementosReforma(x, s("cAtivSN")), c.cAtivSN);
        EXPECT_EQ(elementosReforma(x, s("vCBS")), c.vCBS);
        EXPECT_EQ(elementosReforma(x, s("vIBSSN")), c.vIBSSN);
        EXPECT_EQ(elementosReforma(x, s("vCBSSN")), c.vCBSSN);
        EXPECT_EQ(elementosReforma(x, s("vNFTot")), c.vNFTot);
        EXPECT_EQ(elementosReforma(x, s("vNF")), QStringList{s("270.00")});
        if (c.vIBSSN.size() > 1)
            EXPECT_EQ(elementosReforma(x, s("pIBSSN")), (QStringList{s("0.5000"), s("0.5000"), s("0.5000")}));
        EXPECT_EQ(x.contains("<IBSCBS>"), c.iRegTri != 4);
        EXPECT_EQ(x.contains("<gIBSCBS>"), c.vCBS.size() > 1);
        EXPECT_EQ(XmllintDiz(x, sSchema), QString());
        EXPECT_EQ(Xmlsec1Diz(x, {s("infNFe")}), QString());
    }
}

// The loopback authority's rules of the Simples Nacional's group on a CRT 1 note of 2027: each
// change of the note the program wrote refused with its code; and the MEI's note without any
// IBSCBS taken, where the rule of 2027-01-04 once demanded the group of every Simples CRT.
TEST_F(ReformaNFe, TheAuthorityAppliesTheSimplesRules)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    FixturaNFe::Empresa(*banco.dm, 1);
    banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = '102'"));
    documento(4211, QDate(2027, 1, 4));
    transmite(banco.inst.Caminho(s("danfe.pdf")));
    ASSERT_EQ(autoridade.Recebidas().size(), 1) << ditas().join(s(" | ")).toStdString();
    const QByteArray x = autoridade.Recebidas()[0].xml;
    ASSERT_EQ(IbsCbsAutoridade::Confere(x, {}).cStat, 0);
    const auto troca = [&x](const char* de, const char* para) { return QByteArray(x).replace(de, para); };
    const qsizetype t = x.indexOf("<gTribSN>", x.indexOf("<IBSCBSTot>"));
    const QByteArray semTotal = QByteArray(x).remove(t, x.indexOf("</gTribSN>", t) + 10 - t);
    const struct {
        const char* nome;
        QByteArray xml;
        int cStat;
        const char* motivo;
    } casos[] = {
        {"item sem gIBSSN", troca("<gIBSSN><pIBSSN>0.5000</pIBSSN><vIBSSN>0.45</vIBSSN></gIBSSN>", ""), 1275,
         "Rejeição: Grupo de tributação do Simples Nacional (gTribSN) não informado [nItem: 1]"},
        {"emitente do regime normal com o grupo", troca("<CRT>1</CRT>", "<CRT>3</CRT>"), 1276,
         "Rejeição: Grupo de tributação do Simples Nacional (gTribSN) informado indevidamente [nItem: 1]"},
        {"com a opção pelo regime regular", troca("<CRT>1</CRT>", "<CRT>1</CRT><tpRegimeIBSCBS>1</tpRegimeIBSCBS>"), 1276,
         "Rejeição: Grupo de tributação do Simples Nacional (gTribSN) informado indevidamente [nItem: 1]"},
        {"sem o total", semTotal, 1277, "Rejeição: Total do IBS/CBS do Simples Nacional (IBSCBSTot/gTribSN) não informado"},
        {"total que não é a soma", troca("<vCBSSN>10.80</vCBSSN>", "<vCBSSN>10.81</vCBSSN>"), 1284,
         "Rejeição: Total do IBS/CBS do Simples Nacional difere do somatório dos itens"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NE(c.xml, x);
        const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(c.xml, {});
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(r.motivo, QByteArray(c.motivo));
    }
    // The MEI's note: no group, nothing demanded.
    const QByteArray mei = IbsCbsAutoridade::SemGrupos(troca("<CRT>1</CRT>", "<CRT>4</CRT>"));
    EXPECT_FALSE(mei.contains("<IBSCBS>"));
    EXPECT_EQ(IbsCbsAutoridade::Confere(mei, {}).cStat, 0);
    // The package of 2026 refused what the note carries; the authority validates it by PL_010h.
    EXPECT_NE(XmllintDiz(x, s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010/nfe_v4.00.xsd")), QString());
    EXPECT_EQ(RegrasAutoridadeNFe::ErroDeSchema(x), QByteArray());
}

// The shop's regime and its accountant's rates, typed in the window the situation wizard opens,
// reach the note; a regime its CRT cannot have is refused before the send, naming the window.
TEST_F(ReformaNFe, TheSimplesSettingsAreTypedInTheirWindow)
{
    // The documents are dated for that day: a run on a later day would be asked about the past date.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    FixturaNFe::Empresa(*banco.dm, 1);
    banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = '102'"));
    banco.Sql(s("DELETE FROM TAB_IBSCBS_SN"));
    const auto digita = [this](int iRegime, const char* ibs, const char* cbs) {
        TFrmCadTributosProd w(*banco.dm);
        QuandoAbrir<TFrmIbsCbsSimples>([=](TFrmIbsCbsSimples* f) {
            f->CmbTpRegime->setCurrentIndex(iRegime);
            f->EdtAlqIbsSN->setText(s(ibs));
            f->EdtAlqCbsSN->setText(s(cbs));
            f->BtnGravar->click();
            f->BtnFechar->click();
        });
        auto* b = w.findChild<QPushButton*>(s("BtnIbsCbsSimples"));
        ASSERT_NE(b, nullptr);
        b->click();
    };
    // Never set: the note of 2027 is refused, naming the window.
    documento(4221, QDate(2027, 1, 4));
    transmite(banco.inst.Caminho(s("nada.pdf")));
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
    EXPECT_TRUE(ditas().join(s(" ")).contains(IbsCbsSimples::kJanela)) << ditas().join(s(" | ")).toStdString();
    // A regime of the regular issuer's pending option on a Simples company: refused likewise.
    digita(2, "0,5", "4");
    transmite(banco.inst.Caminho(s("nada2.pdf")));
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
    EXPECT_TRUE(ditas().join(s(" ")).contains(s("não serve ao CRT 1 da empresa"))) << ditas().join(s(" | ")).toStdString();
    digita(0, "1,25", "3,5");
    EXPECT_EQ(banco.Linha(s("SELECT COALESCE(CM_TP_REGIME, '-') AS R, CAST(CM_ALQ_IBS_SN AS VARCHAR(12)) AS I, CAST(CM_ALQ_CBS_SN AS "
                            "VARCHAR(12)) AS C FROM TAB_IBSCBS_SN")),
              (QVariantMap{{s("R"), s("-")}, {s("I"), s("1.2500")}, {s("C"), s("3.5000")}}));
    transmite(banco.inst.Caminho(s("danfe.pdf")));
    ASSERT_EQ(autoridade.Recebidas().size(), 1) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(autoridade.Recebidas()[0].cStat, 100);
    // 90,00 x 3,5 % = 3,15; 60,00 -> 2,10; 120,00 -> 4,20; IBS 1,25 %: 1,125 -> 1,13, 0,75, 1,50.
    EXPECT_EQ(elementosReforma(autoridade.Recebidas()[0].xml, s("vCBSSN")),
              (QStringList{s("3.15"), s("2.10"), s("4.20"), s("9.45")}));
    EXPECT_EQ(elementosReforma(autoridade.Recebidas()[0].xml, s("vIBSSN")),
              (QStringList{s("1.13"), s("0.75"), s("1.50"), s("3.38")}));
}
