// From a new installation: the agreement saved, an invoice's two slips issued (their
// our-numbers as the issue stores them), the bank's return of both as the bank writes it (Sicoob
// CNAB 240: the whole paid value credited and the fee reported apart; Caixa SIGCB CNAB 400: the
// header's beneficiary code, the 15 digits of the our-number, the value paid and the fee apart),
// read by the return window's job: both receivables settled once at the value paid, the fee
// posted apart, no interest; the same file again refused.
#include "ArquivoRetorno.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "slips/ConfigBlt.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmLeRetornoBlt.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace retorno_emissao {

constexpr int kClienteEmissao = 910;
constexpr int kContaEmissao = 30;

TEST(RetornoDaEmissao, SicoobECaixaSigcbDaEmissaoAoRetorno)
{
    const struct {
        const char* caso;
        int iRetorno; // the bank's return positions (RetornoTest's table)
        QList<QPair<const char*, QVariant>> cfg;
        QList<QPair<int, QString>> header;
    } casos[] = {
        {"Sicoob 240", 10,
         {{"CM_COD_BCO", s("756")}, {"CM_NUM_CRT", s("1")}, {"CM_AGC_BCO", s("4321")}, {"CM_DIG_AGC", s("0")},
          {"CM_CTA_COR", s("12345")}, {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("123456")}, {"CM_NUM_CONV", s("123456")},
          {"CM_CNAB", s("240")}},
         {{19, s("11222333000181")}, {53, s("04321")}, {59, s("000000012345")}}},
        {"Caixa SIGCB 400", 12,
         {{"CM_COD_BCO", s("105")}, {"CM_NUM_CRT", s("RG")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")},
          {"CM_CTA_COR", s("12345")}, {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("123456")}, {"CM_CNAB", s("400")}},
         {{27, s("1234")}, {31, s("123456")}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TTesteBanco b;
        QTemporaryDir pasta;
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'BANCO CC', 'BANCO CC', 'N')"),
              {kContaEmissao});
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
                "CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'José da Silva', 'True', '111.444.777-35', "
                "'Rua A', '10', 'Centro', 'São Paulo', 'SP', '01000-000')"),
              {kClienteEmissao});
        const int fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) "
                "VALUES (?, ?, 'RC', 300, 0, 0, 300)"),
              {fatura, kClienteEmissao});

        TConfigBLT c(*b.dm);
        Boletos::TLinha cfg = c.Novo();
        const QList<QPair<const char*, QVariant>> comuns = {
            {"CM_NOM_CFG", s("OFICINA")},   {"CM_ESP_CIE", s("DM")},      {"CM_RAZ_SOC", s("OFICINA")},
            {"CM_CNPJ", s("11222333000181")}, {"CM_END", s("RUA B")},      {"CM_NUM_END", s("1")},
            {"CM_BAI", s("CENTRO")},        {"CM_CID", s("SAO PAULO")},   {"CM_UF", s("SP")},
            {"CM_CEP", s("01000000")},      {"CM_COD_BCO_CTA", kContaEmissao}, {"CM_BLT_REG", s("S")}};
        for (const auto& [campo, v] : comuns + k.cfg)
            cfg.insert(s(campo), v);
        QString campo;
        const int iCfg = c.Salva(cfg, campo);
        ASSERT_GT(iCfg, 0) << campo.toStdString() << b.msg.Textos().join('\n').toStdString();

        // the invoice's two slips of 150,00
        TNovoEmiteBoleto e(*b.dm);
        e.bFatura = true;
        e.iCodFatura = fatura;
        e.iCodCxa = 50;
        e.iCodDiaCxa = 8;
        e.iCodCli = kClienteEmissao;
        e.CarregaCliente();
        e.iCodCfg = iCfg;
        e.DatePgt = b.dm->DataServidor();
        e.DateVenc = e.DatePgt.addDays(10);
        e.sValor = s("300,00");
        e.sParcelas = s("2");
        e.sNumDoc = s("F%1").arg(fatura);
        QString sCampo;
        ASSERT_EQ(e.Valida(sCampo), 2) << sCampo.toStdString() << b.msg.Textos().join('\n').toStdString();
        const QStringList nossos = e.Emite({{s("1/2"), e.DateVenc, TCentavos::DeCentavos(15000), e.sNumDoc},
                                            {s("2/2"), e.DateVenc.addMonths(1), TCentavos::DeCentavos(15000), e.sNumDoc}});
        ASSERT_EQ(nossos.size(), 2) << b.msg.Textos().join('\n').toStdString();

        // the bank's return: each paid 150,00 in full, a fee of 1,70 reported apart
        teste_retorno::TBancoRet retorno = teste_retorno::Bancos().at(k.iRetorno);
        retorno.header = k.header;
        QList<teste_retorno::TTitulo> titulos;
        for (const QString& n : nossos)
            titulos << teste_retorno::TTitulo{n, 15000, 15000, 170, QString(), false, 15000, 0};
        const QString ret = QDir(pasta.path()).filePath(s("RETORNO.RET"));
        {
            QFile f(ret);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((teste_retorno::Arquivo(retorno, titulos, e.DatePgt).join(s("\r\n")) + s("\r\n")).toLatin1());
        }
        TFrmLeRetornoBlt janela(*b.dm);
        janela.sArquivo = ret;
        b.msg.ditas.clear();
        ASSERT_TRUE(janela.Le()) << b.msg.Textos().join('\n').toStdString();
        EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("Quantidade de boletos baixados:2\r"))) << b.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'BLT' AND CM_BAX_PGT = 'S' "
                            "AND CM_VAL_PGO = 150 AND CM_TAR_BLT = 1.7 AND CM_DES_CNT = 0 AND CM_DAT_BXA = ?"),
                          {fatura, e.DatePgt})
                      .toInt(),
                  2);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA' AND CM_VAL_LAN = 1.7")).toInt(), 2);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'JUROS'")).toInt(), 0);
        // read again: refused, nothing posted twice
        b.msg.ditas.clear();
        EXPECT_FALSE(janela.Le());
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 2);
    }
}

} // namespace retorno_emissao
