// The NFC-e in the emission module: its assembly (recipient, ICMS codes, payments, ISSQN, the
// typed emission time), its send to the loopback authority and what each answer leaves, the
// offline contingency and its retransmission.
#include "EnvioNFeTeste.h"
#include "MontagemNFeTeste.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/EscutaLocal.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/RegrasAutoridadeNFe.h"
#include "fiscal/comum/DestinatarioNFCe.h"
#include "dfe/core/ZvDFeException.h"
#include "maintenance/PreparaPasta.h"
#include "support/ImpressoraRede.h"
#include "support/XmlFerramentas.h"
#include "support/PkiFiscal.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace MontagemTeste;

namespace {

// The shop's test security code, as the settings keep it (ciphered).
const QString kIdCSCEnviaNFCE = QStringLiteral("000001");
const QString kCSCEnviaNFCE = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

class EnviaNFCE : public TEmissaoNFeTeste, public TLinhasMontagem {
protected:
    EnviaNFCE() : TLinhasMontagem(banco, 0)
    {
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ID_CSC = ?, CM_CSC = ?, CM_TIP_AMB_NFCE = '2'"),
                  {kIdCSCEnviaNFCE, Instalacao::Cifra(kCSCEnviaNFCE)});
        // The authority holds the same code: it checks every QR code's hash with it.
        autoridade.RegistraCSC("1", kCSCEnviaNFCE.toLatin1());
    }

    TFrmNovoModuloNFE& modulo()
    {
        if (FrmNovoModuloNFE)
            LiberaModuloNFE();
        TFrmNovoModuloNFE& m = CriaModuloNFE(*banco.dm, msg);
        m.bNFCE = true;
        m.ExibeRetorno = [this](TFrmMsgRetornoNFE& j) { guardaRetorno(j); };
        m.CarregarConfiguracoes();
        m.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        return m;
    }
    void guardaRetorno(TFrmMsgRetornoNFE& j);

    // An NFC-e as the preparation leaves it before "Transmitir": one product line of 100,00 in
    // cash, numbered nNF, its batch row "PR".
    struct TNFCe {
        int iCod = 0;
        QString idLote;
    };
    TNFCe nfce(int nNF, TColunas cab = {}, TColunas item = {})
    {
        TNFCe n;
        n.iCod = Cabecalho({{"CM_MOD_ELO", s("65")}, {"CM_NUM_NF", nNF}, {"CM_FORMATO_DANFE", 4},
                            {"CM_INFO_DEST", s("N")}, {"CM_COD_CLI", 0}, {"CM_BASE_ICMS", 100.0},
                            {"CM_TOT_ICMS", 18.0}});
        for (const auto& [c, v] : cab)
            banco.Sql(s("UPDATE TAB_CAB_DANFE SET %1 = ? WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {v, n.iCod});
        const int iItem = Item(n.iCod, {{"CM_MOD_BC", 3}, {"CM_BC_ICMS", 100.0}, {"CM_ALQ_ICMS", 18.0}, {"CM_TOT_ICMS", 18.0}});
        for (const auto& [c, v] : item)
            banco.Sql(s("UPDATE TAB_ITEM_DANFE SET %1 = ? WHERE CM_COD_ITE_DANFE = ?").arg(QString::fromLatin1(c)), {v, iItem});
        pagamento(n.iCod, s("01"), 100.0);
        const QVariant id = banco.Valor(s("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 1) FROM RDB$DATABASE"));
        n.idLote = id.toString();
        banco.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS, CM_ID_LOTE) VALUES (?, ?, 'PR', ?)"),
                  {banco.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), n.iCod, id});
        return n;
    }
    void pagamento(int iCod, const QString& sForma, double dValor, TColunas outras = {})
    {
        QVariantMap v{{s("CM_COD_DANFE"), iCod}, {s("CM_FORMA"), sForma}, {s("CM_VAL_PGT"), dValor}};
        for (const auto& [c, x] : outras)
            v.insert(QString::fromLatin1(c), x);
        Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", v, {});
    }
    // The document built in mode modo: a preview (a trial run) or as a send would build it.
    QString monta(TFrmNovoModuloNFE& m, int iCod, TModoEnvioNFe modo = TModoEnvioNFe::Envio, bool bCtrl = false)
    {
        m.MontaNFCE(iCod, modo, bCtrl);
        return QString::fromUtf8(m.ZvNFe1().NotasFiscais()[0].XMLOriginal());
    }
    QVariantMap lote(int iCod)
    {
        return banco.Linha(s("SELECT CM_STA_TUS, CAST(CM_NUM_RCB AS BIGINT) AS RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"),
                           {iCod});
    }
    QVariantMap cabecalho(int iCod)
    {
        return banco.Linha(s("SELECT CM_CHA_VE_NFE, CM_PRT_COL, CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    }
    int protocolos(int iCod, const QString& sStatus = QString())
    {
        return banco.Valor(s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?") +
                               (sStatus.isEmpty() ? QString() : s(" AND CM_STA_TUS = '%1'").arg(sStatus)),
                           {iCod})
            .toInt();
    }
    QString ditas() const
    {
        QStringList r;
        for (const auto& d : msg.ditas)
            r << d.texto;
        return r.join(QLatin1Char('|'));
    }
};

} // namespace

void EnviaNFCE::guardaRetorno(TFrmMsgRetornoNFE& j) { retornos.append({j.Titulo(), j.Paineis(), j.Envio(), j.Retorno()}); }

// Who the NFC-e is issued to: only on request; the stored document number alone for a consumer
// without a customer row; the customer's row otherwise; in homologation and in every trial run
// the consumer's CPF under the homologation name, or no one. A company by CNPJ only through its
// customer row, when it contributes no ICMS (indicator 9, a fleet), with its address and UF; a
// contributor's CNPJ, a CNPJ typed with no customer and a customer without its UF are refused
// before anything is sent. The fleet's NFC-e is authorised; the contributor's never leaves.
TEST_F(EnviaNFCE, DestinatarioSoAPedido)
{
    const int iCli = banco.Valor(s("SELECT MIN(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"), {s("45678901000175")}).toInt();
    const int iFrota = FixturaNFe::ClienteFrota(*banco.dm);
    const int iFrotaSemUF = FixturaNFe::ClienteFrota(*banco.dm, s("11222333000181"));
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_UF_CLI = NULL WHERE CM_COD_CLI = ?"), {iFrotaSemUF});
    const QDate hoje = QDate::currentDate();
    // iCodCli: -1 the contributor's row, -2 the fleet's, -3 the fleet's without its UF.
    const auto cliente = [&](int i) { return i == -1 ? iCli : i == -2 ? iFrota : i == -3 ? iFrotaSemUF : i; };
    const struct Caso {
        const char* nome;
        bool bProducao, bTeste;
        const char* infoDest;
        int iCodCli;
        const char* docDest;
        const char *doc, *nome_, *ie;
        QString recusa; // the refusal before anything is made
    } casos[] = {
        {"CPF typed for a consumer", true, false, "S", 1, "529.982.247-25", "52998224725", "(ausente)", "(ausente)"},
        {"not requested", true, false, "N", 1, "529.982.247-25", nullptr, nullptr, nullptr},
        {"requested, nothing typed", true, false, "S", 0, "", nullptr, nullptr, nullptr},
        {"the customer's row, a company contributing ICMS", true, false, "S", -1, "", nullptr, nullptr, nullptr,
         DestinatarioNFCe::SemCNPJ(hoje)},
        {"the customer's row, a fleet not contributing ICMS", true, false, "S", -2, "", "11444777000161",
         "FROTA LOCADORA DE VEICULOS LTDA", "(ausente)"},
        {"the fleet's row without its UF", true, false, "S", -3, "", nullptr, nullptr, nullptr, DestinatarioNFCe::SemUF()},
        {"CNPJ typed for a consumer", true, false, "S", 1, "45.678.901/0001-75", nullptr, nullptr, nullptr,
         DestinatarioNFCe::kCNPJSemCadastro},
        {"the customer's row, a company, not requested", true, false, "N", -1, "", nullptr, nullptr, nullptr},
        {"homologation", false, false, "S", 1, "529.982.247-25", "52998224725",
         "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "(ausente)"},
        {"homologation, not requested", false, false, "N", 1, "", nullptr, nullptr, nullptr},
        {"preview in production, not requested", true, true, "N", 1, "", nullptr, nullptr, nullptr},
        {"preview in production", true, true, "S", 1, "529.982.247-25", "52998224725",
         "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "(ausente)"},
    };
    int nNF = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TNFCe n = nfce(nNF++, {{"CM_INFO_DEST", s(c.infoDest)},
                                     {"CM_COD_CLI", cliente(c.iCodCli)},
                                     {"CM_DOC_DEST", s(c.docDest)}});
        TFrmNovoModuloNFE& m = modulo();
        m.Controles.rgTipoAmb = c.bProducao ? 0 : 1;
        if (!c.recusa.isEmpty()) {
            try {
                monta(m, n.iCod, c.bTeste ? TModoEnvioNFe::Previsualizacao : TModoEnvioNFe::Envio);
                ADD_FAILURE() << "an NFC-e naming that CNPJ was made";
            } catch (const EZvNFeException& e) {
                EXPECT_EQ(e.Mensagem(), c.recusa);
            }
            continue;
        }
        const QString xml = monta(m, n.iCod, c.bTeste ? TModoEnvioNFe::Previsualizacao : TModoEnvioNFe::Envio);
        if (!c.doc) {
            EXPECT_EQ(Valor(xml, s("dest")), s("(ausente)"));
            continue;
        }
        const QString doc = Valor(xml, s("dest/CPF")) != s("(ausente)") ? Valor(xml, s("dest/CPF")) : Valor(xml, s("dest/CNPJ"));
        EXPECT_EQ(doc, s(c.doc));
        EXPECT_EQ(Valor(xml, s("dest/xNome")), s(c.nome_));
        EXPECT_EQ(Valor(xml, s("dest/indIEDest")), s("9"));
        if (QByteArray(c.ie) != "*")
            EXPECT_EQ(Valor(xml, s("dest/IE")), s(c.ie));
        // A company's NFC-e carries its address with the UF of the state register.
        if (c.iCodCli >= 0)
            EXPECT_EQ(Valor(xml, s("dest/enderDest")), s("(ausente)"));
        else
            EXPECT_EQ(Valor(xml, s("dest/enderDest/UF")), s("SP"));
        EXPECT_EQ(Valor(xml, s("ide/mod")), s("65"));
    }
    // Sent: the clerk is told why, and nothing reaches the authority.
    msg.ditas.clear();
    const TNFCe n = nfce(nNF++, {{"CM_INFO_DEST", s("S")}, {"CM_COD_CLI", iCli}});
    TFrmNovoModuloNFE& m = modulo();
    EXPECT_FALSE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk);
    EXPECT_TRUE(ditas().contains(DestinatarioNFCe::SemCNPJ(hoje))) << ditas().toStdString();
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("PR"));
    // The fleet's goes and is authorised, its CNPJ and UF on it.
    const TNFCe frota = nfce(nNF++, {{"CM_INFO_DEST", s("S")}, {"CM_COD_CLI", iFrota}});
    TFrmNovoModuloNFE& mf = modulo();
    EXPECT_TRUE(mf.EnviaNFCE(TModoEnvioNFe::Envio, frota.idLote, frota.iCod).bOk) << ditas().toStdString();
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(autoridade.Recebidas().last().cStat, 100) << autoridade.Recebidas().last().xml.mid(autoridade.Recebidas().last().xml.indexOf("<dest>"), 600).toStdString();
    EXPECT_TRUE(autoridade.Recebidas().last().xml.contains("<CNPJ>11444777000161</CNPJ>"));
    EXPECT_EQ(lote(frota.iCod).value(s("CM_STA_TUS")).toString(), s("AT"));
}

// A consumer registered abroad is named by the country's tax number as the foreigner's
// identification, never as a CPF or CNPJ of its digits nor dropped, and contributes no ICMS.
TEST_F(EnviaNFCE, ConsumidorDoExteriorPeloSeuNif)
{
    const int iCli = FixturaNFe::ClienteFrota(*banco.dm, s("11222333000181"));
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'EX', CM_COD_MUN = '9999999', CM_CID_CLI = 'EXTERIOR', "
                "CM_COD_PAIS = '2496', CM_CNPJ_CLI = ?, CM_IND_IE = 1, CM_IE_CLI = ?, CM_CEP_CLI = ? WHERE CM_COD_CLI = ?"),
              {s("P 1234567"), s("110042490114"), s("10001"), iCli});
    const TNFCe n = nfce(1, {{"CM_INFO_DEST", s("S")}, {"CM_COD_CLI", iCli}});
    TFrmNovoModuloNFE& m = modulo();
    m.Controles.rgTipoAmb = 0;
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Envio);
    const struct {
        const char* caminho;
        const char* valor;
    } esperado[] = {{"dest/idEstrangeiro", "P1234567"}, {"dest/CPF", "(ausente)"}, {"dest/CNPJ", "(ausente)"},
                    {"dest/indIEDest", "9"},            {"dest/IE", "(ausente)"},  {"dest/enderDest/CEP", "(ausente)"},
                    {"dest/enderDest/UF", "EX"}};
    for (const auto& e : esperado)
        EXPECT_EQ(Valor(xml, s(e.caminho)), s(e.valor)) << e.caminho;
}

// The days are the calendar's: an installation whose file brings the ban of every CNPJ back from a
// day refuses the fleet's NFC-e too, naming the act it was given, and the loopback authority,
// reading the same calendar, refuses it as well.
TEST_F(EnviaNFCE, AVedacaoDoCNPJVoltaPeloCalendarioDaInstalacao)
{
    const int iFrota = FixturaNFe::ClienteFrota(*banco.dm);
    banco.inst.Escreve(s("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                            "nfce.destinatario.cnpj.vedado;NFCe;2026-12-01;;;1;ato que a restabeleceu\n");
    const QDate hoje = QDate::currentDate();
    const TNFCe n = nfce(1, {{"CM_INFO_DEST", s("S")}, {"CM_COD_CLI", iFrota}});
    TFrmNovoModuloNFE& m = modulo();
    m.Controles.rgTipoAmb = 0;
    try {
        monta(m, n.iCod, TModoEnvioNFe::Envio);
        ADD_FAILURE() << "an NFC-e naming a CNPJ was made under the ban";
    } catch (const EZvNFeException& e) {
        EXPECT_EQ(e.Mensagem(), DestinatarioNFCe::SemCNPJ(hoje));
        EXPECT_TRUE(e.Mensagem().contains(s("(ato que a restabeleceu)"))) << e.Mensagem().toStdString();
    }
    // A note to that company dated under the ban, as the loopback authority's rules read it: 871.
    EXPECT_EQ(RegrasAutoridadeNFe::Confere("<NFe><infNFe Id=\"NFe35\"><ide><dhEmi>2026-12-20T10:00:00-03:00</dhEmi></ide><dest>"
                                           "<CNPJ>11444777000161</CNPJ><indIEDest>9</indIEDest></dest></infNFe></NFe>",
                                           65)
                  .cStat,
              RegrasAutoridadeNFe::kNFCeComCNPJ);
}

// Every ICMS code a sale to the final consumer may carry goes with its own group and values; any
// other is a finding naming the item, never a CST 00 with zeros.
TEST_F(EnviaNFCE, CadaCodigoDeICMSComOSeuGrupoOuRecusado)
{
    const struct Caso {
        const char *regime, *codigo, *grupo, *elemento, *valor;
    } casos[] = {
        {"N", "00", "ICMS00", "vICMS", "18.00"},
        {"N", "20", "ICMS20", "pRedBC", "40.0000"},
        {"N", "40", "ICMS40", "CST", "40"},
        {"N", "41", "ICMS40", "CST", "41"},
        {"N", "60", "ICMS60", "pST", "18.0000"},
        {"N", "90", "ICMS90", "vICMS", "18.00"},
        {"S", "101", "ICMSSN101", "vCredICMSSN", "2.50"},
        {"S", "102", "ICMSSN102", "CSOSN", "102"},
        {"S", "103", "ICMSSN102", "CSOSN", "103"},
        {"S", "300", "ICMSSN102", "CSOSN", "300"},
        {"S", "400", "ICMSSN102", "CSOSN", "400"},
        {"S", "500", "ICMSSN500", "CSOSN", "500"},
        {"S", "900", "ICMSSN900", "pCredSN", "2.5000"},
        {"N", "10", nullptr, nullptr, nullptr},
        {"N", "70", nullptr, nullptr, nullptr},
        {"N", "000", nullptr, nullptr, nullptr},
        {"S", "201", nullptr, nullptr, nullptr},
        {"S", "", nullptr, nullptr, nullptr},
    };
    int nNF = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.codigo);
        const TNFCe n = nfce(nNF++, {},
                             {{"CM_REG_TRI", s(c.regime)}, {"CM_CST", s(c.codigo)}, {"CM_PER_REDU_BC_ICMS", 40.0},
                              {"CM_ALQ_ICMS_ST", 18.0}, {"CM_BC_ICMS_ST_RET_ANT", 50.0}, {"CM_TOT_ICMS_ST_RET_ANT", 9.0},
                              {"CM_ALQ_CRED_SN", 2.5}, {"CM_VAL_CRED_ICMS_SN", 2.5}});
        // A Simples line is written as such by a Simples company.
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {QByteArray(c.regime) == "S" ? 1 : 3});
        TFrmNovoModuloNFE& m = modulo();
        const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
        if (c.grupo) {
            EXPECT_TRUE(m.sAchadosNFCE.isEmpty()) << m.sAchadosNFCE.join('|').toStdString();
            EXPECT_EQ(Valor(xml, s("ICMS/%1/%2").arg(s(c.grupo), s(c.elemento))), s(c.valor));
            const QString erro = EnvioNFeTeste::ErroSchema(xml.toUtf8(), s("nfe_v4.00.xsd"));
            EXPECT_FALSE(erro.contains(s("ICMS"))) << erro.toStdString();
        } else {
            ASSERT_EQ(m.sAchadosNFCE.size(), 1);
            EXPECT_TRUE(m.sAchadosNFCE[0].startsWith(s("Item 1 (P001): "))) << m.sAchadosNFCE[0].toStdString();
            EXPECT_TRUE(m.sAchadosNFCE[0].contains(s("\"%1\" não é permitido na NFC-e").arg(s(c.codigo))));
            EXPECT_FALSE(xml.contains(s("<CST>00</CST>")));
        }
    }
}

// An unmapped code: the grid row names the item; a send is refused with it as the program's own
// refusal (not the authority's) and nothing goes.
TEST_F(EnviaNFCE, CodigoNaoPermitidoNaValidacaoENoEnvio)
{
    const TNFCe n = nfce(1, {}, {{"CM_CST", s("10")}});
    {
        TFrmNovoModuloNFE& m = modulo();
        TGradeValidacaoNFe grade;
        m.GridValidacao = &grade;
        EXPECT_FALSE(m.EnviaNFCE(TModoEnvioNFe::ValidacaoGrade, s("1"), n.iCod).bOk);
        ASSERT_EQ(grade.size(), 1u);
        EXPECT_EQ(grade[0].sCampo, s("ICMS"));
        EXPECT_EQ(grade[0].sDescr, s("Item 1 (P001): CST do ICMS \"10\" não é permitido na NFC-e."));
    }
    TFrmNovoModuloNFE& m = modulo();
    EXPECT_FALSE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk);
    EXPECT_EQ(ditas(), TFrmNovoModuloNFE::FalhaLocalNFCE(s("Item 1 (P001): CST do ICMS \"10\" não é permitido na NFC-e.")));
    EXPECT_TRUE(ditas().startsWith(s("A NFC-e não foi enviada: a verificação do próprio sistema a recusou antes do envio, e nada "
                                     "chegou à SEFAZ.")));
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
}

// A dynamic Pix (17) carries the card group as a card does (the authority refuses one without it,
// 391), and a brand nobody registered is "other" (99), not Visa.
TEST_F(EnviaNFCE, PixComOGrupoDoCartaoEBandeiraDesconhecida99)
{
    const TNFCe n = nfce(1);
    banco.Sql(s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {n.iCod});
    pagamento(n.iCod, s("17"), 80.0, {{"CM_NUM_AUT", s("E2E-0001")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 2}});
    pagamento(n.iCod, s("03"), 20.0, {{"CM_NUM_AUT", s("A9")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 2}});
    TFrmNovoModuloNFE& m = modulo();
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), (QStringList{s("17"), s("03")}));
    EXPECT_EQ(Valores(xml, s("card/tpIntegra")), (QStringList{s("2"), s("2")}));
    EXPECT_EQ(Valores(xml, s("card/tBand")), (QStringList{s("99"), s("99")}));
    EXPECT_EQ(Valores(xml, s("card/cAut")), (QStringList{s("E2E-0001"), s("A9")}));
    EXPECT_NE(RegrasAutoridadeNFe::Confere(xml.toUtf8(), 65).cStat, 391);

    // The same note as a program without the group writes it.
    QString semGrupo = xml;
    semGrupo.remove(QRegularExpression(s("<card>.*?</card>")));
    const RegrasAutoridadeNFe::Recusa r = RegrasAutoridadeNFe::Confere(semGrupo.toUtf8(), 65);
    EXPECT_EQ(r.cStat, 391);
    EXPECT_EQ(r.motivo, QByteArray("Rejeição: Não informados os dados do cartão de crédito / débito nas Formas de Pagamento da "
                                   "Nota Fiscal"));
}

// The shop's fixed Pix code is the static Pix (20), a transfer or a wallet 18: each with its own
// code, never "other", and neither with the card group.
TEST_F(EnviaNFCE, PixEstaticoETransferenciaComSeusCodigosSemCartao)
{
    const TNFCe n = nfce(1);
    banco.Sql(s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {n.iCod});
    pagamento(n.iCod, s("20"), 60.0);
    pagamento(n.iCod, s("18"), 40.0);
    TFrmNovoModuloNFE& m = modulo();
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), (QStringList{s("20"), s("18")}));
    EXPECT_EQ(Valores(xml, s("detPag/xPag")), QStringList{});
    EXPECT_FALSE(xml.contains(s("<card>")));
    EXPECT_NE(RegrasAutoridadeNFe::Confere(xml.toUtf8(), 65).cStat, 391);
}

// The payments as declared: the layout's codes (an unknown one "other"), the card group with
// brand, acquirer and authorisation, and what passes the total as change.
TEST_F(EnviaNFCE, PagamentosComCodigoECartao)
{
    const TNFCe n = nfce(1);
    banco.Sql(s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {n.iCod});
    pagamento(n.iCod, s("01"), 30.0);
    pagamento(n.iCod, s("04"), 50.0,
              {{"CM_BANDEIRA", s("02")}, {"CM_NUM_AUT", s("A1B2C3")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 2}});
    pagamento(n.iCod, s("15"), 10.0);
    pagamento(n.iCod, s("XX"), 15.0);
    TFrmNovoModuloNFE& m = modulo();
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), (QStringList{s("01"), s("04"), s("15"), s("99")}));
    EXPECT_EQ(Valores(xml, s("detPag/vPag")), (QStringList{s("30.00"), s("50.00"), s("10.00"), s("15.00")}));
    EXPECT_EQ(Valores(xml, s("detPag/indPag")), (QStringList{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(Valores(xml, s("card/CNPJ")), QStringList{s("01027058000191")});
    EXPECT_EQ(Valor(xml, s("card/tBand")), s("02"));
    EXPECT_EQ(Valor(xml, s("card/cAut")), s("A1B2C3"));
    EXPECT_EQ(Valor(xml, s("card/tpIntegra")), s("2"));
    EXPECT_EQ(Valor(xml, s("pag/vTroco")), s("5.00"));
}

// Cash with the change it gave: declared as tendered (what the shop kept and the change), the
// change as vTroco; the other forms as they are.
TEST_F(EnviaNFCE, DinheiroDeclaradoComOTroco)
{
    const TNFCe n = nfce(1);
    banco.Sql(s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {n.iCod});
    const double dTotal = banco.Valor(s("SELECT CM_TOT_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {n.iCod}).toDouble();
    ASSERT_GT(dTotal, 10.0);
    pagamento(n.iCod, s("04"), 10.0,
              {{"CM_BANDEIRA", s("02")}, {"CM_NUM_AUT", s("A1B2C3")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 2}});
    pagamento(n.iCod, s("01"), dTotal - 10.0, {{"CM_VAL_TROCO", 7.5}});
    TFrmNovoModuloNFE& m = modulo();
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), (QStringList{s("04"), s("01")}));
    EXPECT_EQ(Valores(xml, s("detPag/vPag")), (QStringList{s("10.00"), QString::number(dTotal - 10.0 + 7.5, 'f', 2)}));
    EXPECT_EQ(Valor(xml, s("pag/vTroco")), s("7.50"));
}

// Only cash gives change: payments of other forms that pass the note's total are refused before
// anything is sent (a card of 250,00 on a note of 100,00 is no change of 150,00); cash over the
// total is change.
TEST_F(EnviaNFCE, TrocoSoDoDinheiro)
{
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, double>> pgts;
        bool bRecusa;
        const char* vTroco;
    } casos[] = {
        {"cartão além do total", {{"03", 250.0}}, true, ""},
        {"cartão e cheque além do total", {{"03", 60.0}, {"02", 41.0}}, true, ""},
        {"cartão do total", {{"03", 100.0}}, false, "(ausente)"},
        {"cartão e dinheiro com troco", {{"03", 60.0}, {"01", 50.0}}, false, "10.00"},
    };
    int nNF = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TNFCe n = nfce(++nNF);
        banco.Sql(s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {n.iCod});
        for (const auto& [forma, valor] : c.pgts)
            pagamento(n.iCod, s(forma), valor,
                      {{"CM_BANDEIRA", s("02")}, {"CM_NUM_AUT", s("A1")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 2}});
        TFrmNovoModuloNFE& m = modulo();
        if (c.bRecusa) {
            try {
                monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
                ADD_FAILURE() << "montada";
            } catch (const EZvDFeException& e) {
                EXPECT_TRUE(e.Mensagem().contains(s("só o dinheiro dá troco"))) << e.Mensagem().toStdString();
            }
            continue;
        }
        const QString xml = monta(m, n.iCod, TModoEnvioNFe::Previsualizacao);
        EXPECT_EQ(Valor(xml, s("pag/vTroco")), s(c.vTroco));
    }
}

// A service line: ISSQN of 5 % on 200,00 in the item and in ISSQNtot, its competence the
// emission date; no ICMS for it.
TEST_F(EnviaNFCE, ServicoComISSQN)
{
    const TNFCe n = nfce(1, {{"CM_TOT_PROD_SV", 200.0}, {"CM_TOT_NF", 200.0}, {"CM_BASE_ICMS", 0.0}, {"CM_TOT_ICMS", 0.0},
                             {"CM_TOT_SV", 200.0}, {"CM_BASE_ISSQN", 200.0}, {"CM_TOT_ISSQN", 10.0}},
                         {{"CM_PC_SV", s("SV")}, {"CM_CFOP", s("5933")}, {"CM_VAL_TOT", 200.0}, {"CM_VAL_UNI", 100.0},
                          {"CM_VAL_UNI_TRIB", 100.0}, {"CM_BC_ISSQN", 200.0}, {"CM_ALQ_ISSQN", 5.0},
                          {"CM_TOT_ISSQN", 10.0}, {"CM_IND_TOT", 1}});
    TFrmNovoModuloNFE& m = modulo();
    m.PedeDataHoraNFCE = [] { return s("19/12/2026 08:30:00"); };
    const QString xml = monta(m, n.iCod, TModoEnvioNFe::Envio, true);
    EXPECT_EQ(Valor(xml, s("det/imposto/ISSQN/vISSQN")), s("10.00"));
    EXPECT_EQ(Valor(xml, s("det/imposto/ISSQN/vAliq")), s("5.0000"));
    EXPECT_EQ(Valor(xml, s("det/imposto/ICMS")), s("(ausente)"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vISS")), s("10.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vServ")), s("200.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/dCompet")), s("2026-12-19"));
}

// The emission time typed with Ctrl: a valid one is the document's and logged; an invalid one
// says "Data invalida" and takes the server's; a blank one takes it without a word.
TEST_F(EnviaNFCE, DataHoraDigitada)
{
    const struct {
        const char* digitado;
        bool bUsada, bAviso;
    } casos[] = {{"20/12/2026 10:11:12", true, false}, {"31/02/2026 10:00:00", false, true}, {"", false, false}};
    int nNF = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        msg.ditas.clear();
        const TNFCe n = nfce(nNF++);
        TFrmNovoModuloNFE& m = modulo();
        msg.textosTef = QStringList{s(c.digitado)};
        const QString xml = monta(m, n.iCod, TModoEnvioNFe::Envio, true);
        const QString dhEmi = Valor(xml, s("ide/dhEmi"));
        EXPECT_EQ(dhEmi.startsWith(s("2026-12-20T10:11:12")), c.bUsada) << dhEmi.toStdString();
        EXPECT_FALSE(dhEmi.startsWith(s("2026-02-31")));
        EXPECT_EQ(ditas().contains(s("Data invalida")), c.bAviso) << ditas().toStdString();
        EXPECT_TRUE(ditas().contains(s("Informe Data hora(dd/mm/yyyy hh:mm:ss)")));
    }
}

// The emission time is the issuing state's clock, written with that state's offset whatever the
// computer's is: the same instant as now, from the server's clock and from the PC's in a trial
// run alike.
TEST_F(EnviaNFCE, HoraDeEmissaoNoFusoDoEstado)
{
    const struct {
        const char *uf, *fuso;
    } casos[] = {{"SP", "-03:00"}, {"AM", "-04:00"}, {"AC", "-05:00"}};
    int nNF = 1;
    for (const auto& c : casos)
        for (const bool bPrevia : {false, true}) {
            SCOPED_TRACE(std::string(c.uf) + (bPrevia ? " previa" : ""));
            banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {s(c.uf)});
            const TNFCe n = nfce(nNF++);
            TFrmNovoModuloNFE& m = modulo();
            const QString dhEmi =
                Valor(monta(m, n.iCod, bPrevia ? TModoEnvioNFe::Previsualizacao : TModoEnvioNFe::Envio), s("ide/dhEmi"));
            EXPECT_TRUE(dhEmi.endsWith(s(c.fuso))) << dhEmi.toStdString();
            const QDateTime instante = QDateTime::fromString(dhEmi, Qt::ISODate);
            ASSERT_TRUE(instante.isValid()) << dhEmi.toStdString();
            EXPECT_LT(std::llabs(instante.secsTo(QDateTime::currentDateTimeUtc())), 300) << dhEmi.toStdString();
        }
}

// The services file a new installation gets (the folder's preparation writes the program's own
// copy), its web services pointed at the loopback authority: every QR-code and consult address is
// left as shipped.
namespace {
QByteArray servicosDoProgramaEnviaNFCE(quint16 porta)
{
    QFile::remove(Instalacao::Arquivo(s("ZvNFeServicos.ini")));
    EXPECT_TRUE(PreparaPasta::EscreveArquivosEmbutidos().isEmpty());
    QFile f(Instalacao::Arquivo(s("ZvNFeServicos.ini")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QHash<QByteArray, QByteArray> caminhos{
        {"NfeStatusServico", "NFeStatusServico4.asmx"},         {"NfeAutorizacao", "NFeAutorizacao4.asmx"},
        {"NfeRetAutorizacao", "NFeRetAutorizacao4.asmx"},       {"NfeConsultaProtocolo", "NFeConsultaProtocolo4.asmx"},
        {"NfeInutilizacao", "NFeInutilizacao4.asmx"},           {"RecepcaoEvento", "NFeRecepcaoEvento4.asmx"}};
    QByteArray texto;
    for (QByteArray linha : f.readAll().split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        const QByteArray servico = linha.left(igual).split('_').first();
        if (igual > 0 && linha.left(igual).contains('_') && caminhos.contains(servico))
            linha = linha.left(igual + 1) + "https://127.0.0.1:" + QByteArray::number(porta) + "/nfce-sp/" + caminhos[servico];
        texto += linha + '\n';
    }
    f.close();
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
    return texto;
}
} // namespace

// An NFC-e of a company in a state other than SP, from a new installation: it carries the
// state's QR-code and consult addresses of the program's own services text, and the authority,
// which checks the QR code's address against the public table, authorises it.
TEST_F(EnviaNFCE, EmitidaEmOutrosEstadosComOsEnderecosDoProprioPrograma)
{
    QFile consultas(s(QUELLOX_SOURCE_DIR "/referencia/nfe-enderecos/uri_consulta_nfce.json"));
    ASSERT_TRUE(consultas.open(QIODevice::ReadOnly));
    const QJsonObject urlChave = QJsonDocument::fromJson(consultas.readAll()).object().value(s("2")).toObject();
    int nNF = 80;
    for (const char* uf : {"RJ", "MG", "BA"}) {
        SCOPED_TRACE(uf);
        msg.ditas.clear();
        servicosDoProgramaEnviaNFCE(autoridade.Porta());
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {s(uf)});
        const TNFCe n = nfce(nNF++);
        TFrmNovoModuloNFE& m = modulo();
        EXPECT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
        ASSERT_FALSE(autoridade.Recebidas().isEmpty());
        const TAutoridadeNFe::Nota recebida = autoridade.Recebidas().last();
        EXPECT_EQ(recebida.nNF, nNF - 1);
        EXPECT_EQ(recebida.cStat, 100);
        const QString xml = QString::fromUtf8(recebida.xml);
        const QString qr = Valor(xml, s("infNFeSupl/qrCode"));
        EXPECT_TRUE(qr.startsWith(QString::fromLatin1(RegrasAutoridadeNFe::EnderecoQRCode(uf, 2)) + s("?p=")))
            << qr.toStdString();
        EXPECT_EQ(Valor(xml, s("infNFeSupl/urlChave")), urlChave.value(s(uf)).toString());
    }
}

// Each answer of the authority to an NFC-e sent online, from a fresh document.
TEST_F(EnviaNFCE, CadaRespostaDaAutoridade)
{
    enum class Fim { Autorizada, Denegada, Recusada, Pendente };
    auto r = [](int cStat, int emProcessamento = 0) {
        TAutoridadeNFe::Roteiro x;
        x.cStat = cStat;
        x.iEmProcessamento = emProcessamento;
        return x;
    };
    // Authorised with an alert (NFC-e in production since 2026-10-05): authorised, the alert shown.
    TAutoridadeNFe::Roteiro comAlerta = r(120);
    comAlerta.alertas = {{"601", "Informe o CPF do consumidor nas vendas acima do limite"}};
    const struct Caso {
        const char* nome;
        TAutoridadeNFe::Roteiro roteiro;
        Fim fim;
    } casos[] = {
        {"authorised", r(100), Fim::Autorizada},
        {"in processing, then authorised", r(100, 1), Fim::Autorizada},
        {"authorised with an alert", comAlerta, Fim::Autorizada},
        {"denied 110", r(110), Fim::Denegada},
        {"rejected 539", r(539), Fim::Recusada},
        {"duplicate 204", r(204), Fim::Pendente},
    };
    int nNF = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msg.ditas.clear();
        retornos.clear();
        const TNFCe n = nfce(nNF++);
        TFrmNovoModuloNFE& m = modulo();
        autoridade.Proxima(c.roteiro);
        const bool ok = m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk;
        const QVariantMap l = lote(n.iCod), cab = cabecalho(n.iCod);
        const QByteArray xml = cab.value(s("CM_XML_ENTRG")).toByteArray();
        ASSERT_FALSE(autoridade.Recebidas().isEmpty());
        const TAutoridadeNFe::Nota recebida = autoridade.Recebidas().last();
        EXPECT_EQ(recebida.modelo, 65);
        EXPECT_EQ(recebida.nNF, nNF - 1);
        switch (c.fim) {
        case Fim::Autorizada:
            EXPECT_TRUE(ok) << ditas().toStdString();
            EXPECT_TRUE(m.bNFeAutorizada);
            EXPECT_FALSE(m.bNFeAutorizadaOffline);
            // Recorded whole, "AT" with the protocol; a receipt only from an authority that
            // could not answer the synchronous request at once.
            EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("AT"));
            if (c.roteiro.iEmProcessamento != 0)
                EXPECT_GT(l.value(s("RCB")).toLongLong(), 0);
            else
                EXPECT_TRUE(l.value(s("RCB")).isNull());
            EXPECT_EQ(cab.value(s("CM_CHA_VE_NFE")).toString(), QString::fromLatin1(recebida.chave));
            EXPECT_EQ(cab.value(s("CM_PRT_COL")).toString(), QString::fromLatin1(recebida.nProt));
            EXPECT_EQ(protocolos(n.iCod, QString::number(c.roteiro.cStat)), 1);
            EXPECT_EQ(EnvioNFeTeste::ElementoNFe(xml), recebida.xml);
            EXPECT_TRUE(xml.contains("<qrCode>"));
            EXPECT_EQ(EnvioNFeTeste::ErroSchema(xml, s("procNFe_v4.00.xsd")), QString());
            ASSERT_EQ(retornos.size(), 1);
            EXPECT_EQ(retornos[0].titulo, s("ENVIO DE NFC-e"));
            EXPECT_TRUE(retornos[0].paineis.contains(s("Código do status: %1").arg(c.roteiro.cStat)));
            for (const auto& [cMsg, xMsg] : c.roteiro.alertas)
                EXPECT_TRUE(retornos[0].paineis.contains(s("Alerta %1: %2").arg(QString::fromUtf8(cMsg), QString::fromUtf8(xMsg))))
                    << retornos[0].paineis.join(QLatin1Char('|')).toStdString();
            break;
        case Fim::Denegada:
            EXPECT_TRUE(ok);
            EXPECT_FALSE(m.bNFeAutorizada);
            EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("EV"));
            EXPECT_TRUE(cab.value(s("CM_PRT_COL")).isNull());
            EXPECT_EQ(protocolos(n.iCod), 0);
            break;
        case Fim::Recusada:
            EXPECT_FALSE(ok);
            EXPECT_TRUE(ditas().startsWith(s("Falha ao transmitir NFC-e.\r\rMENSAGEM RETORNADA PELO SERVIDOR DA RECEITA:\r\r")));
            EXPECT_TRUE(ditas().contains(s("Código do status: 539"))) << ditas().toStdString();
            EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("PR"));
            EXPECT_TRUE(l.value(s("RCB")).isNull());
            EXPECT_TRUE(cab.value(s("CM_CHA_VE_NFE")).toString().isEmpty());
            EXPECT_FALSE(xml.contains("<Signature"));
            EXPECT_TRUE(retornos.isEmpty());
            break;
        case Fim::Pendente:
            EXPECT_FALSE(ok);
            EXPECT_FALSE(m.bNFeAutorizada);
            EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("EV"));
            EXPECT_EQ(EnvioNFeTeste::ElementoNFe(xml), recebida.xml);
            EXPECT_EQ(protocolos(n.iCod), 0);
            break;
        }
        if (xml.contains("<Signature"))
            EXPECT_EQ(EnvioNFeTeste::ErroSchema(EnvioNFeTeste::ElementoNFe(xml), s("nfe_v4.00.xsd")), QString());
    }
}

// The authority unreachable (the connection refused): said once, in Portuguese, the NFC-e
// prepared as it was, without its key; the flag the offline contingency reads is set.
TEST_F(EnviaNFCE, SemConexaoDitoUmaVezEmPortugues)
{
    const TNFCe n = nfce(8);
    FixturaEmissao::Prepara(*banco.dm, TEscutaLocal("porta fechada").Porta());
    TFrmNovoModuloNFE& m = modulo();
    EXPECT_FALSE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk);
    EXPECT_TRUE(m.bNaoSaiu);
    EXPECT_FALSE(m.bEnviadaSemResposta);
    ASSERT_EQ(msg.ditas.size(), 1) << ditas().toStdString();
    EXPECT_TRUE(ditas().startsWith(s("Não foi possível se comunicar com a SEFAZ: a NFC-e não foi enviada e continua como PREPARADA.")))
        << ditas().toStdString();
    EXPECT_TRUE(ditas().contains(s("Detalhe: O servidor recusou a conexão ou não está acessível."))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(QLatin1String("Couldn't")));
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_FALSE(cabecalho(n.iCod).value(s("CM_XML_ENTRG")).toByteArray().contains("<Signature"));
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
}

// A send whose answer never came: the next "Transmitir" consults the key and sends nothing again.
TEST_F(EnviaNFCE, SemRespostaConsultaAChaveENadaVaiDuasVezes)
{
    const TNFCe n = nfce(7);
    TAutoridadeNFe::Roteiro segura;
    segura.bSegura = true;
    autoridade.Proxima(segura);
    {
        TFrmNovoModuloNFE& m = modulo();
        EXPECT_FALSE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk);
        // Sent, its outcome unknown: "EV" with its signed bytes and key, locked, told so.
        EXPECT_TRUE(m.bEnviadaSemResposta);
        EXPECT_FALSE(m.bNaoSaiu);
    }
    ASSERT_EQ(autoridade.Pedidos(s("autorizacao")), 1);
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("EV"));
    EXPECT_TRUE(cabecalho(n.iCod).value(s("CM_XML_ENTRG")).toByteArray().contains("<Signature"));
    EXPECT_TRUE(ditas().startsWith(s("A NFC-e foi enviada à SEFAZ, mas a resposta não chegou: ela pode ter sido autorizada.\r")))
        << ditas().toStdString();
    {
        TPrepNFe prep(*banco.dm);
        prep.bNFCe = true;
        ASSERT_TRUE(prep.Abre(n.iCod));
        EXPECT_FALSE(prep.PodeEditar());
    }
    msg.ditas.clear();

    TFrmNovoModuloNFE& m = modulo();
    EXPECT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
    EXPECT_TRUE(m.bNFeAutorizada);
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 1);
    EXPECT_GE(autoridade.Pedidos(s("consultaProtocolo")), 1);
    EXPECT_EQ(protocolos(n.iCod, s("100")), 1);
    EXPECT_EQ(autoridade.ChavesDoNumero(65, 1, 7).size(), 1);
}

// The authority busy with another station's send (it serves one connection at a time, as a
// loaded server in effect does) takes this send into its queue: it is waited for within the
// settings' reply wait, though longer than the connect time-out, and authorised; not left
// "PREPARADA" with "O servidor não aceitou a conexão".
TEST_F(EnviaNFCE, NaFilaDaAutoridadeOcupadaEsperadaEAutorizada)
{
    const TNFCe n = nfce(9);
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_TEM_RES = 8 WHERE CM_COD_CFG = 1"));
    TFrmNovoModuloNFE& m = modulo();
    m.ZvNFe1().Configuracoes().WebServices().SetTimeOut(1000);
    std::atomic<bool> ocupada{false};
    TAutoridadeNFe::Roteiro outra;
    outra.aoReceber = [&] {
        ocupada = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    };
    autoridade.Proxima(outra);
    TDFeHttpOpenSSL::Registrar();
    TDFeSSL outraEstacao;
    outraEstacao.SetSSLCryptLib(cryOpenSSL);
    outraEstacao.SetSSLHttpLib(httpOpenSSL);
    outraEstacao.ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
    outraEstacao.SetDadosPFX(PkiFiscal().clientePfx);
    outraEstacao.SetSenha(PkiFiscal().senha);
    std::thread envio([&] {
        QByteArray envelope = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                              "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"/>"
                              "</soap12:Body></soap12:Envelope>";
        try {
            outraEstacao.Enviar(envelope, autoridade.Servidor().Endereco("/nfce-sp/NFeAutorizacao4.asmx"), QString(), QString());
        } catch (const std::exception&) {
            // Its own answer is not this test's.
        }
    });
    for (int i = 0; i < 1000 && !ocupada; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ocupada);
    const bool enviou = m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk;
    envio.join();
    EXPECT_TRUE(enviou) << ditas().toStdString();
    EXPECT_TRUE(m.bNFeAutorizada);
    EXPECT_FALSE(m.bNaoSaiu);
    EXPECT_FALSE(ditas().contains(s("não aceitou a conexão"))) << ditas().toStdString();
    EXPECT_EQ(protocolos(n.iCod, s("100")), 1);
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 2);
}

// Offline: signed with its QR code and stored, "AO", nothing sent; then sent online once with
// the very bytes stored (same key), the batch row still "AO" for the caller to write "AT"; a
// second retransmission finds it authorised and sends nothing.
// What the authority gets: the product's barcode as GTIN, a line without one "SEM GTIN", and a
// numeric code of the key that is not the number.
TEST_F(EnviaNFCE, GtinDoProdutoECodigoNumericoNaNotaRecebida)
{
    const int iProd = Insere("TAB_CAD_PROD", "CM_COD_EST", {}, {{"CM_DES_PROD", s("PASTILHA")}, {"CM_COD_BAR", s("7891000315507")}});
    const int iSemGtin = Insere("TAB_CAD_PROD", "CM_COD_EST", {}, {{"CM_DES_PROD", s("FILTRO")}, {"CM_COD_BAR", s("7891000315508")}});
    for (const int iCodEst : {iProd, iSemGtin}) {
        SCOPED_TRACE(iCodEst);
        const int nNF = 30 + iCodEst % 10;
        const TNFCe n = nfce(nNF, {}, {{"CM_COD_EST", iCodEst}});
        TFrmNovoModuloNFE& m = modulo();
        EXPECT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
        ASSERT_FALSE(autoridade.Recebidas().isEmpty());
        const TAutoridadeNFe::Nota recebida = autoridade.Recebidas().last();
        const QString xml = QString::fromUtf8(recebida.xml);
        const QString gtin = iCodEst == iProd ? s("7891000315507") : s("SEM GTIN");
        EXPECT_EQ(Valor(xml, s("prod/cEAN")), gtin);
        EXPECT_EQ(Valor(xml, s("prod/cEANTrib")), gtin);
        const QString cNF = Valor(xml, s("ide/cNF"));
        EXPECT_EQ(cNF.size(), 8);
        EXPECT_EQ(recebida.chave.mid(35, 8), cNF.toLatin1());
        EXPECT_TRUE(TMontagemNFe::CodigoNumericoAceito(cNF.toInt(), nNF)) << cNF.toStdString();
        EXPECT_EQ(EnvioNFeTeste::ErroSchema(recebida.xml, s("nfe_v4.00.xsd")), QString());
    }
}

TEST_F(EnviaNFCE, OfflineDepoisRetransmitida)
{
    const TNFCe n = nfce(9, {{"CM_TIP_EMI", 9}});
    {
        TFrmNovoModuloNFE& m = modulo();
        EXPECT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
        EXPECT_TRUE(m.bNFeAutorizada);
        EXPECT_TRUE(m.bNFeAutorizadaOffline);
    }
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
    const QVariantMap cab = cabecalho(n.iCod);
    const QByteArray assinado = cab.value(s("CM_XML_ENTRG")).toByteArray();
    const QString chave = cab.value(s("CM_CHA_VE_NFE")).toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(34, 1), s("9"));
    EXPECT_TRUE(assinado.contains("<qrCode>"));
    // The code's offline form: the key, its environment, then the day, the total and the digest.
    EXPECT_TRUE(assinado.contains("?p=" + chave.toLatin1() + "|2|2|")) << assinado.toStdString();
    EXPECT_TRUE(assinado.contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(assinado.contains("<xJust>Sem conexao para emissao normal</xJust>"));
    EXPECT_EQ(EnvioNFeTeste::ErroAssinatura(assinado), QString());
    EXPECT_EQ(EnvioNFeTeste::ErroSchema(EnvioNFeTeste::ElementoNFe(assinado), s("nfe_v4.00.xsd")), QString());
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("AO"));
    EXPECT_TRUE(lote(n.iCod).value(s("RCB")).isNull());
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_EQ(retornos[0].titulo, s("ENVIO DE NFC-e"));
    EXPECT_EQ(retornos[0].paineis, (QStringList{s("Ambiente: HOMOLOGAÇÃO"), s("Transmissão OFFLINE"),
                                                s("Observação:Necessário retransmitir a NFC-e posteriormente.")}));

    TFrmNovoModuloNFE& m = modulo();
    EXPECT_TRUE(m.ReEnviaNFCE(n.idLote, n.iCod).bOk) << ditas().toStdString();
    EXPECT_TRUE(m.bNFeAutorizada);
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(autoridade.Recebidas()[0].xml, EnvioNFeTeste::ElementoNFe(assinado));
    EXPECT_EQ(autoridade.Recebidas()[0].chave, chave.toLatin1());
    const QVariantMap depois = cabecalho(n.iCod);
    EXPECT_EQ(depois.value(s("CM_CHA_VE_NFE")).toString(), chave);
    EXPECT_FALSE(depois.value(s("CM_PRT_COL")).toString().isEmpty());
    EXPECT_EQ(EnvioNFeTeste::ElementoNFe(depois.value(s("CM_XML_ENTRG")).toByteArray()), EnvioNFeTeste::ElementoNFe(assinado));
    EXPECT_TRUE(depois.value(s("CM_XML_ENTRG")).toByteArray().contains("<protNFe"));
    // Authorised in the send's own reply: "AT" with its protocol, no receipt.
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("AT"));
    EXPECT_TRUE(lote(n.iCod).value(s("RCB")).isNull());
    EXPECT_EQ(protocolos(n.iCod, s("100")), 1);
    // The clerk is shown the authority's answer: the key's consult (unknown), then the send's.
    ASSERT_EQ(retornos.size(), 3) << ditas().toStdString();
    EXPECT_EQ(retornos[2].titulo, s("ENVIO DE NFC-e"));
    EXPECT_TRUE(retornos[2].paineis.contains(s("Código do status: 100")));

    TFrmNovoModuloNFE& m2 = modulo();
    EXPECT_TRUE(m2.ReEnviaNFCE(n.idLote, n.iCod).bOk);
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 1);
}

// An offline NFC-e retransmitted while the authority is still unreachable: refused once, the
// cause said in words before any code, the document kept as it was handed to the customer.
TEST_F(EnviaNFCE, OfflineRetransmitidaSemConexaoDizACausa)
{
    const TNFCe n = nfce(10, {{"CM_TIP_EMI", 9}});
    ASSERT_TRUE(modulo().EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
    const QByteArray assinado = cabecalho(n.iCod).value(s("CM_XML_ENTRG")).toByteArray();
    FixturaEmissao::Prepara(*banco.dm, TEscutaLocal("porta fechada").Porta());
    msg.ditas.clear();
    TFrmNovoModuloNFE& m = modulo();
    EXPECT_FALSE(m.ReEnviaNFCE(n.idLote, n.iCod).bOk);
    ASSERT_EQ(msg.ditas.size(), 1) << ditas().toStdString();
    const QString aviso = msg.ditas.first().texto;
    EXPECT_TRUE(aviso.startsWith(s("Não foi possível retransmitir a NFC-e. Tente novamente.\r\r"))) << aviso.toStdString();
    const qsizetype causa = aviso.indexOf(s("O servidor recusou a conexão ou não está acessível."));
    EXPECT_GE(causa, 0) << aviso.toStdString();
    EXPECT_LT(causa, aviso.indexOf(s("Erro Interno"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(s("Erro Interno: 7\r\n"))) << aviso.toStdString();
    EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("AO"));
    EXPECT_EQ(cabecalho(n.iCod).value(s("CM_XML_ENTRG")).toByteArray(), assinado);
}

// A module kept between presses answers each send afresh, in its result alone: a send the
// authority refuses after an authorised one reports neither that authorisation nor its key.
TEST_F(EnviaNFCE, CadaEnvioRespondeSoPorSi)
{
    const TNFCe a = nfce(11);
    const TNFCe b = nfce(12);
    TFrmNovoModuloNFE& m = modulo();
    const TResultadoEnvioNFe primeiro = m.EnviaNFCE(TModoEnvioNFe::Envio, a.idLote, a.iCod);
    ASSERT_TRUE(primeiro.bOk) << ditas().toStdString();
    EXPECT_TRUE(primeiro.bAutorizada);
    EXPECT_FALSE(primeiro.bAutorizadaOffline);
    const QString chaveA = cabecalho(a.iCod).value(s("CM_CHA_VE_NFE")).toString().trimmed();
    ASSERT_EQ(chaveA.size(), 44);
    EXPECT_TRUE(primeiro.sChave.contains(chaveA)) << primeiro.sChave.toStdString();

    TAutoridadeNFe::Roteiro recusa;
    recusa.cStatLote = 225;
    autoridade.Proxima(recusa);
    const TResultadoEnvioNFe segundo = m.EnviaNFCE(TModoEnvioNFe::Envio, b.idLote, b.iCod);
    EXPECT_FALSE(segundo.bOk);
    EXPECT_FALSE(segundo.bAutorizada);
    EXPECT_FALSE(segundo.bNaoSaiu);
    EXPECT_FALSE(segundo.sChave.contains(chaveA)) << segundo.sChave.toStdString();
    EXPECT_EQ(lote(b.iCod).value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_EQ(autoridade.Recebidas().size(), 2);
}

// The trial modes, each doing its own alone: the save writes the file, the validation shows its
// verdict, the preview keeps its XML; none sends, and none changes the header's key.
TEST_F(EnviaNFCE, ModosDeTesteDaNFCe)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(s("nfce.xml"));
    const struct {
        const char* nome;
        TModoEnvioNFe modo;
        bool bArquivo, bValidacao, bPrevisao;
    } casos[] = {
        {"save", TModoEnvioNFe::Salvar, true, false, false},
        {"validate", TModoEnvioNFe::ValidacaoJanela, false, true, false},
        {"preview", TModoEnvioNFe::Previsualizacao, false, false, true},
    };
    int nNF = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        retornos.clear();
        const TNFCe n = nfce(nNF++, {{"CM_CHA_VE_NFE", s("CHAVE ANTERIOR")}});
        TFrmNovoModuloNFE& m = modulo();
        m.sCaminhoSalvaXML = arquivo;
        EXPECT_TRUE(m.EnviaNFCE(c.modo, s("1"), n.iCod).bOk) << ditas().toStdString() << (retornos.isEmpty() ? QString() : retornos[0].retorno).toStdString();
        EXPECT_EQ(QFile::exists(arquivo), c.bArquivo);
        EXPECT_EQ(!retornos.isEmpty() && retornos[0].titulo == s("VALIDAÇÃO DE XML"), c.bValidacao);
        const QVariantMap cab = banco.Linha(s("SELECT CM_XML_PRE, CM_CHA_VE_NFE, CM_XML_ENTRG FROM TAB_CAB_DANFE "
                                              "WHERE CM_COD_DANFE = ?"),
                                            {n.iCod});
        EXPECT_EQ(cab.value(s("CM_XML_PRE")).toByteArray().contains("<infNFe"), c.bPrevisao);
        EXPECT_EQ(cab.value(s("CM_CHA_VE_NFE")).toString(), s("CHAVE ANTERIOR"));
        EXPECT_TRUE(cab.value(s("CM_XML_ENTRG")).isNull());
        EXPECT_EQ(lote(n.iCod).value(s("CM_STA_TUS")).toString(), s("PR"));
    }
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
}

// The window's validation of a sale paid in cash with its change, and of one issued off-line in
// SP, tells no rule broken: the payments are weighed with the change (767 is gone) and SP admits
// the off-line contingency since Portaria SRE 40/2024.
TEST_F(EnviaNFCE, ValidacaoAceitaOTrocoEAContingenciaOfflineEmSP)
{
    const struct {
        const char* nome;
        TColunas cab;
        bool bTroco;
    } casos[] = {
        {"dinheiro com troco", {}, true},
        {"contingência off-line", {{"CM_TIP_EMI", 9}}, false},
    };
    int nNF = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        retornos.clear();
        const TNFCe n = nfce(nNF++, c.cab);
        if (c.bTroco)
            banco.Sql(s("UPDATE TAB_PGTS_NFE SET CM_VAL_TROCO = 7.5 WHERE CM_COD_DANFE = ?"), {n.iCod});
        TFrmNovoModuloNFE& m = modulo();
        EXPECT_TRUE(m.EnviaNFCE(TModoEnvioNFe::ValidacaoJanela, s("1"), n.iCod).bOk)
            << (retornos.isEmpty() ? QString() : retornos[0].retorno).toStdString() << ditas().toStdString();
        EXPECT_TRUE(!retornos.isEmpty() && retornos[0].titulo == s("VALIDAÇÃO DE XML"));
    }
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
}

// The offline NFC-e carries the reform's groups in the document it signs and keeps, the
// authority takes it when it is sent later, and its receipt shows IBS and CBS among the taxes.
TEST_F(EnviaNFCE, OfflineLevaIbsCbsEOCupomMostraOsTributos)
{
    const TNFCe n = nfce(12, {{"CM_TIP_EMI", 9}});
    {
        TFrmNovoModuloNFE& m = modulo();
        ASSERT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
    }
    // 100,00 less ICMS 18,00: vBC 82,00; IBS UF and Mun 82,00 x 0,05 % = 0,041 -> 0,04 each; CBS
    // 82,00 x 8,8 % = 7,216 -> 7,22; vNFTot 100,00 + 0,08 + 7,22 = 107,30.
    const QByteArray assinado = cabecalho(n.iCod).value(s("CM_XML_ENTRG")).toByteArray();
    for (const char* grupo : {"<gIBSCBS><vBC>82.00</vBC><gIBSUF><pIBSUF>0.0500</pIBSUF><vIBSUF>0.04</vIBSUF></gIBSUF>",
                              "<vIBS>0.08</vIBS><gCBS><pCBS>8.8000</pCBS><vCBS>7.22</vCBS></gCBS>", "<vNFTot>107.30</vNFTot>",
                              "<vNF>100.00</vNF>", "<vPag>100.00</vPag>"})
        EXPECT_TRUE(assinado.contains(grupo)) << grupo;
    EXPECT_EQ(XmllintDiz(EnvioNFeTeste::ElementoNFe(assinado), s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010/nfe_v4.00.xsd")),
              QString());
    TFrmNovoModuloNFE& m = modulo();
    ASSERT_TRUE(m.ReEnviaNFCE(n.idLote, n.iCod).bOk) << ditas().toStdString();
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(autoridade.Recebidas()[0].cStat, 100);
    TImpressoraRede impressora;
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_CMH_IMP_BOB = ? WHERE CM_COD_CFG = 1"), {impressora.Caminho()});
    ASSERT_TRUE(m.ImprimeNFCE(n.iCod, s("BOB80"), true));
    const QByteArray recibo = impressora.Documentos().value(0);
    const qsizetype tributos = recibo.indexOf("Incidentes (Lei 12.741/2012)R$              0,00");
    const qsizetype ibs = recibo.indexOf("IBS R$                                      0,08");
    const qsizetype cbs = recibo.indexOf("CBS R$                                      7,22");
    EXPECT_TRUE(tributos > 0 && ibs > tributos && cbs > ibs && cbs - tributos < 120) << recibo.toStdString();
}

// The Simples Nacional issuer's NFC-e of 2027 by its CRT (NT 2026.005): one line of 100,00; with
// no ICMS of its own (CSOSN 102) its base is 100,00, with the regular ICMS of 18,00 (CRT 2 and 3)
// 82,00. The tests' accountant's rates IBS 0,5 % and CBS 4 %: 0,50 and 4,00 on 100,00, CBS 3,28
// on 82,00; the activity of a part (01). CRT 1 carries gTribSN and no regular group; CRT 2 the
// regular group with its CBS at zero (IBS 0,04 twice) and gCBSSN; CRT 3 the regular group alone;
// the MEI no IBSCBS at all. Each valid against PL_010h and authorised by the loopback authority.
TEST_F(EnviaNFCE, OSimplesNacionalLevaOGrupoDoSeuCrt)
{
    const TColunas semIcms{{"CM_REG_TRI", s("S")}, {"CM_CST", s("")}, {"CM_CSOSN", 102}, {"CM_MOD_BC", QVariant()},
                           {"CM_BC_ICMS", 0.0}, {"CM_ALQ_ICMS", 0.0}, {"CM_TOT_ICMS", 0.0}};
    const TColunas semIcmsCab{{"CM_BASE_ICMS", 0.0}, {"CM_TOT_ICMS", 0.0}};
    const struct {
        const char* nome;
        int iRegTri;
        int nNF;
        bool bCsosn;
        QStringList procurados, ausentes;
    } casos[] = {
        {"CRT 1", 1, 31, true,
         {s("<cAtivSN>01</cAtivSN>"),
          s("<gTribSN><gIBSSN><pIBSSN>0.5000</pIBSSN><vIBSSN>0.50</vIBSSN></gIBSSN><gCBSSN><pCBSSN>4.0000</pCBSSN>"
            "<vCBSSN>4.00</vCBSSN></gCBSSN></gTribSN>"),
          s("<gTribSN><vIBSSN>0.50</vIBSSN><vCBSSN>4.00</vCBSSN></gTribSN></IBSCBSTot><vNFTot>100.00</vNFTot>")},
         {s("<gIBSCBS>"), s("<tpRegimeIBSCBS>")}},
        {"CRT 2", 2, 33, false,
         {s("<cAtivSN>01</cAtivSN>"), s("<vIBS>0.08</vIBS><gCBS><pCBS>0.0000</pCBS><vCBS>0.00</vCBS></gCBS></gIBSCBS>"
                                        "<gTribSN><gCBSSN><pCBSSN>4.0000</pCBSSN><vCBSSN>3.28</vCBSSN></gCBSSN></gTribSN>"),
          s("<vNFTot>100.08</vNFTot>")},
         {s("<gIBSSN>"), s("<tpRegimeIBSCBS>")}},
        {"CRT 3", 3, 34, false, {s("<gCBS><pCBS>8.8000</pCBS><vCBS>7.22</vCBS></gCBS>"), s("<vNFTot>107.30</vNFTot>")},
         {s("<gTribSN>"), s("<cAtivSN>"), s("<tpRegimeIBSCBS>")}},
        {"CRT 4 (MEI)", 4, 32, true, {s("<CRT>4</CRT>")}, {s("<IBSCBS>"), s("<IBSCBSTot>"), s("<vNFTot>"), s("<cAtivSN>")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FixturaNFe::Empresa(*banco.dm, c.iRegTri);
        const TNFCe n = c.bCsosn ? nfce(c.nNF, semIcmsCab, semIcms) : nfce(c.nNF);
        const int antes = int(autoridade.Recebidas().size());
        TFrmNovoModuloNFE& m = modulo();
        ASSERT_TRUE(m.EnviaNFCE(TModoEnvioNFe::Envio, n.idLote, n.iCod).bOk) << ditas().toStdString();
        ASSERT_EQ(autoridade.Recebidas().size(), antes + 1);
        const TAutoridadeNFe::Nota nota = autoridade.Recebidas().last();
        EXPECT_EQ(nota.cStat, 100) << ditas().toStdString();
        const QString x = QString::fromUtf8(nota.xml);
        for (const QString& p : c.procurados)
            EXPECT_TRUE(x.contains(p)) << p.toStdString() << "\n" << x.toStdString();
        for (const QString& p : c.ausentes)
            EXPECT_FALSE(x.contains(p)) << p.toStdString();
        EXPECT_EQ(XmllintDiz(nota.xml, s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010h/nfe_v4.00.xsd")), QString());
    }
}
