// A sale of two parts and one service made from an order, sent with "Transmitir" to the loopback
// authority by a regular-regime company (CRT 3) and by a Simples Nacional one (CRT 1) dated
// 2027-01-04: every item carries IBSCBS with its base and values worked by hand below, the note
// IBSCBSTot and vNFTot, the XML is valid against the current schema package and signed, the
// authority authorises it and refuses the same note without the group (1115); a year without a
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
#include "support/XmlFerramentas.h"
#include "taxes/FrmCadTributosProd.h"
#include "taxes/FrmIbsCbs.h"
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
    const struct {
        const char* nome;
        int iRegime;
        const char* csosn;
        int iCodOS;
        QDate data;
        const char* crt;
    } casos[] = {
        {"regime normal", FixturaNFe::kRegimeNormal, "00", 4101, QDate(2027, 1, 2), "3"},
        {"Simples Nacional", FixturaNFe::kRegimeSimples, "102", 4102, QDate(2027, 1, 4), "1"},
    };
    const QString sSchema = s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010/nfe_v4.00.xsd");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FixturaNFe::Empresa(*banco.dm, c.iRegime);
        banco.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = ?"), {s(c.csosn)});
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
        // The contributions are gone: the totals' two fields at zero and no item group.
        EXPECT_EQ(elementosReforma(x, s("vPIS")), QStringList{s("0.00")});
        EXPECT_EQ(elementosReforma(x, s("vCOFINS")), QStringList{s("0.00")});
        for (const char* grupo : {"<PIS>", "<PISST>", "<COFINS>", "<COFINSST>"})
            EXPECT_FALSE(x.contains(grupo)) << grupo;
        const QStringList bases = elementosReforma(QByteArray(x).replace("<gIBSCBS><vBC>", "<gIBSCBS><vBCReforma>").replace(
                                                       "</vBC><gIBSUF>", "</vBCReforma><gIBSUF>"),
                                                   s("vBCReforma"));
        EXPECT_EQ(bases, (QStringList{s("90.00"), s("60.00"), s("120.00")}));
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
    }
    // The control list's totals of the month: both notes' IBS and CBS and their total with them.
    ConsultaListaCtrNF::TFiltro f;
    f.dIni = QDate(2027, 1, 1);
    f.dFim = QDate(2027, 1, 31);
    f.sAmbiente = s("2");
    const ConsultaListaCtrNF::TTotaisReforma tot = ConsultaListaCtrNF::TotaisReforma(banco.dm->DBAUTO(), f);
    EXPECT_EQ(tot.vIBS.Centavos(), 56);
    EXPECT_EQ(tot.vCBS.Centavos(), 4752);
    EXPECT_EQ(tot.vNFTot.Centavos(), 58808);
}

// A note dated in a year without a reference rate for its CBS (2028: none published, none typed)
// is refused before anything is sent, the message naming the window where the rate is set.
TEST_F(ReformaNFe, AYearWithoutItsCbsIsRefusedBeforeTheSend)
{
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
    pelasJanelas(false);
}

TEST_F(ReformaNFe, ThroughTheWindowsOnADatabaseMigratedFromBeforeTheReform)
{
    pelasJanelas(true);
}
