// The assembly of a prepared NF-e, read back from the XML it builds: the header's groups, the
// recipient by its sources, the items, the totals, transport and the fiscal texts.
#include "MontagemNFeTeste.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Instalacao.h"

#include <QCryptographicHash>

#include <functional>
#include <vector>

using namespace MontagemTeste;

namespace {

using MontagemNFeTest = TMontagemNFeTeste;

TEST_F(MontagemNFeTest, DocumentoSimplesLevaCabecalhoEmitenteItemETotais)
{
    const int iCod = Cabecalho({{"CM_NUM_NF", 57}});
    const int iItem = Item(iCod);
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("ide/natOp")), s("VENDA DE MERCADORIA"));
    EXPECT_EQ(Valor(xml, s("ide/nNF")), s("57"));
    EXPECT_EQ(Valor(xml, s("ide/mod")), s("55"));
    EXPECT_EQ(Valor(xml, s("ide/tpAmb")), s("2"));
    EXPECT_EQ(Valor(xml, s("ide/verProc")), s("1.0.0.0"));
    EXPECT_EQ(Valor(xml, s("ide/tpImp")), s("1"));
    EXPECT_EQ(Valor(xml, s("ide/cUF")), s("35"));
    EXPECT_EQ(Valor(xml, s("ide/cMunFG")), s("3550308"));
    EXPECT_EQ(Valor(xml, s("emit/CNPJ")), s("11222333000181"));
    EXPECT_EQ(Valor(xml, s("emit/enderEmit/CEP")), s("01310100"));
    EXPECT_EQ(Valor(xml, s("det/prod/xProd")), s("PASTILHA DE FREIO"));
    EXPECT_EQ(Valor(xml, s("det/prod/vProd")), s("100.00"));
    EXPECT_EQ(Valor(xml, s("total/ICMSTot/vNF")), s("100.00"));
    EXPECT_EQ(Valor(xml, s("transp/modFrete")), s("9"));
    EXPECT_EQ(Valor(xml, s("pag/detPag/tPag")), s("01"));
    EXPECT_EQ(Valor(xml, s("pag/detPag/vPag")), s("100.00"));
    // The key is the module's; the header is left to the caller; the line is numbered.
    EXPECT_EQ(modulo->sChaveNFE.size(), 44);
    EXPECT_TRUE(banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).isNull());
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_ITE FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iItem}).toInt(), 1);
}

} // namespace

namespace {

struct TCasoMontagem {
    const char* nome;
    std::function<int()> documento;
    std::vector<std::pair<const char*, const char*>> esperado;
};

// Runs each case on a document of its own, in production, and compares the elements.
void ConfereMontagem(TMontagemNFeTeste& t, const std::function<QString(int)>& monta, const std::vector<TCasoMontagem>& casos)
{
    for (const TCasoMontagem& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString xml = monta(c.documento());
        for (const auto& [caminho, valor] : c.esperado)
            EXPECT_EQ(Valor(xml, s(caminho)), s(valor)) << caminho;
    }
    (void)t;
}

TEST_F(MontagemNFeTest, CabecalhoEmitenteEReferencias)
{
    Producao();
    const char* ausente = "(ausente)";
    ConfereMontagem(*this, [&](int i) { return Monta(i); }, {
        {"razão social com & leva E", [&] {
             Atualiza(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = ?, CM_FAN_TAS = ? WHERE CM_COD_AUT = 1"),
                      {s("AUTO & PECAS LTDA"), s("A&P")});
             return Documento();
         },
         {{"emit/xNome", "AUTO E PECAS LTDA"}, {"emit/xFant", "AEP"}}},
        // Dated before an NF-e's references to a consumer's document were banned.
        {"cupom fiscal referido: COO com seis dígitos", [&] {
             return Documento({{"CM_DAT_EMI", QDate(2026, 12, 13)}, {"CM_REF_ECF", s("S")}, {"CM_NUM_COO_ECF", 123},
                               {"CM_NUM_SEQ_ECF", 4}});
         },
         {{"NFref/refECF/mod", "2D"}, {"NFref/refECF/nECF", "004"}, {"NFref/refECF/nCOO", "000123"}}},
        {"sem cupom nem chave referida: nenhum NFref", [&] { return Documento({{"CM_CHV_NFE_REF", s("   ")}}); },
         {{"ide/NFref", ausente}}},
        {"códigos de ide fora das tabelas: os padrões", [&] {
             return Documento({{"CM_DES_TINO", 7}, {"CM_TIP_OPE", 5}, {"CM_FIN_ALD", 9}, {"CM_TIP_EMI", 2}, {"CM_FOR_PGT", 5}});
         },
         {{"ide/idDest", "1"}, {"ide/tpNF", "0"}, {"ide/finNFe", "1"}, {"ide/tpEmis", "1"}, {"ide/dhCont", ausente},
          {"pag/detPag/tPag", "99"}}},
        {"interestadual, consumidor final, presença 9, complementar", [&] {
             return Documento({{"CM_DES_TINO", 2}, {"CM_CONSU_FINAL", 1}, {"CM_IND_PRES", 9}, {"CM_FIN_ALD", 2}});
         },
         {{"ide/idDest", "2"}, {"ide/indFinal", "1"}, {"ide/indPres", "9"}, {"ide/finNFe", "2"}}},
        {"contingência SVC-AN: data e justificativa", [&] {
             return Documento({{"CM_TIP_EMI", 6},
                               {"CM_DAT_DPEC", QDate(2026, 3, 4)},
                               {"CM_HOR_DPEC", QTime(10, 11, 12)},
                               {"CM_JUST_DPEC", s("Falha de comunicação com a SEFAZ")}});
         },
         {{"ide/tpEmis", "6"}, {"ide/xJust", "Falha de comunicacao com a SEFAZ"}}},
        {"Simples Nacional: CRT 1; inscrição municipal e CNAE só quando há", [&] {
             Atualiza(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = 1, CM_INS_MUN = ?, CM_CNAE = ? WHERE CM_COD_AUT = 1"),
                      {s(" "), s("")});
             return Documento();
         },
         {{"emit/CRT", "1"}, {"emit/IM", ausente}, {"emit/CNAE", ausente}}},
    });
    const QString xml = Monta(Documento());
    EXPECT_EQ(Valor(xml, s("ide/dhEmi")).left(10), RelogioFiscal::Hoje(*banco.dm).toString(Qt::ISODate));
}

TEST_F(MontagemNFeTest, TransportadoraEVolumes)
{
    Producao();
    const char* ausente = "(ausente)";
    const auto transportadora = [&](const char* cnpj) {
        return Insere("TAB_CAD_TRANSP", "CM_COD_TRANSP", {},
                      {{"CM_RAZ_SOC", s("TRANSPORTE %1").arg(s(cnpj))},
                       {"CM_CNPJ", s(cnpj)},
                       {"CM_IE", s("110042490114")},
                       {"CM_END", s("AVENIDA DAS NAÇÕES UNIDAS ZONA SUL PRÓXIMO AO TERMINAL RODOVIÁRIO")},
                       {"CM_NUM_END", s("1234567")},
                       {"CM_CID", s("São Paulo")},
                       {"CM_UF", s("SP")}});
    };
    const auto volume = [&](int iCod) {
        Insere("TAB_CAD_VOL", "CM_COD_VOL", {},
               {{"CM_COD_DANFE", iCod}, {"CM_QTD_VOL", 3.0}, {"CM_ESP_CIE", s("CAIXA")}, {"CM_MAR_CA", s("QX")},
                {"CM_NUM_VOL", s("1-3")}, {"CM_PES_LIQ", 12.5}, {"CM_PES_BRT", 13.25}});
        return iCod;
    };
    ConfereMontagem(*this, [&](int i) { return Monta(i); }, {
        {"modalidade 5: sem frete", [&] { return Documento({{"CM_MOD_FRETE", 5}}); }, {{"transp/modFrete", "9"}}},
        {"modalidade 2: terceiros", [&] { return Documento({{"CM_MOD_FRETE", 2}}); }, {{"transp/modFrete", "2"}}},
        {"modalidade 3: transporte próprio do remetente", [&] { return Documento({{"CM_MOD_FRETE", 3}}); },
         {{"transp/modFrete", "3"}}},
        {"modalidade 4: transporte próprio do destinatário", [&] { return Documento({{"CM_MOD_FRETE", 4}}); },
         {{"transp/modFrete", "4"}}},
        {"CNPJ de quatro dígitos: zeros à frente até 14", [&] {
             return volume(Documento({{"CM_MOD_FRETE", 0}, {"CM_COD_TRANSP", transportadora("1234")}}));
         },
         {{"transporta/CNPJ", "00000000001234"}, {"transporta/UF", "SP"}, {"vol/qVol", "3"}, {"vol/esp", "CAIXA"},
          {"vol/pesoL", "12.500"}, {"vol/pesoB", "13.250"}}},
        {"CNPJ com pontuação: os seus 14 dígitos", [&] {
             return Documento({{"CM_MOD_FRETE", 0}, {"CM_COD_TRANSP", transportadora("12.345.678/0001-95")}});
         },
         {{"transporta/CNPJ", "12345678000195"}}},
        // The register takes a person carrier's CPF and keeps its eleven digits.
        {"transportadora pessoa física: o seu CPF, não um CNPJ com zeros", [&] {
             return Documento({{"CM_MOD_FRETE", 0}, {"CM_COD_TRANSP", transportadora("11144477735")}});
         },
         {{"transporta/CPF", "11144477735"}, {"transporta/CNPJ", ausente}}},
        // The volumes stand apart from the carrier (the sender's own vehicle carries them too).
        {"volumes sem transportadora: vão sem ela", [&] { return volume(Documento({{"CM_MOD_FRETE", 3}})); },
         {{"transp/transporta", ausente}, {"vol/qVol", "3"}, {"vol/esp", "CAIXA"}, {"vol/nVol", "1-3"}}},
        {"transportadora que não existe: os volumes sem ela", [&] {
             return volume(Documento({{"CM_MOD_FRETE", 1}, {"CM_COD_TRANSP", 987654}}));
         },
         {{"transp/transporta", ausente}, {"vol/qVol", "3"}}},
    });
    // The address: 55 characters of the street joined to 5 of the number.
    const int iCod = Documento({{"CM_COD_TRANSP", transportadora("60701190000104")}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("transporta/xEnder")),
              s("AVENIDA DAS NACOES UNIDAS ZONA SUL PROXIMO AO TERMINAL 12345"));
}

// The software's technical responsible comes from the installation's settings, never from the
// program: without them no group, and in a state that requires it in production the assembly
// stops and says what to fill in; with them the group (digits only in CNPJ and phone), and the
// CSRT only as its hash with the key, where a setting gives the state's code.
TEST_F(MontagemNFeTest, ResponsavelTecnicoDasConfiguracoesDaInstalacao)
{
    const char* ausente = "(ausente)";
    const int iCod = Documento({});
    EXPECT_EQ(Valor(Monta(iCod), s("infRespTec")), s(ausente));

    Producao();
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'PR'"));
    QString erro;
    try {
        Monta(iCod);
    } catch (const EZvDFeException& e) {
        erro = e.Mensagem();
    }
    EXPECT_TRUE(erro.startsWith(s("A SEFAZ de PR recusa a NF-e e a NFC-e sem o responsável técnico"))) << erro.toStdString();

    Instalacao::GravaConfig(s("ResponsavelTecnico/CNPJ"), s("11.222.333/0001-81"));
    Instalacao::GravaConfig(s("ResponsavelTecnico/Contato"), s("SUPORTE QUELLOX"));
    Instalacao::GravaConfig(s("ResponsavelTecnico/Email"), s("suporte@exemplo.com.br"));
    Instalacao::GravaConfig(s("ResponsavelTecnico/Fone"), s("(11) 3322-4455"));
    QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("infRespTec/CNPJ")), s("11222333000181"));
    EXPECT_EQ(Valor(xml, s("infRespTec/xContato")), s("SUPORTE QUELLOX"));
    EXPECT_EQ(Valor(xml, s("infRespTec/email")), s("suporte@exemplo.com.br"));
    EXPECT_EQ(Valor(xml, s("infRespTec/fone")), s("1133224455"));
    EXPECT_EQ(Valor(xml, s("infRespTec/hashCSRT")), s(ausente));

    Instalacao::GravaConfig(s("ResponsavelTecnico/IdCSRT"), s("1"));
    Instalacao::GravaSegredo(s("ResponsavelTecnico/CSRT"), s("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("infRespTec/idCSRT")), s("01"));
    EXPECT_EQ(Valor(xml, s("infRespTec/hashCSRT")),
              QString::fromLatin1(QCryptographicHash::hash("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + modulo->sChaveNFE.toLatin1(),
                                                           QCryptographicHash::Sha1)
                                      .toBase64()));
    EXPECT_FALSE(xml.contains(s("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")));
}

// A field of the technical responsible the group cannot carry stops the assembly naming that
// field, in a state that requires the group and in one that does not: never written into the
// note (a CNPJ of wrong check digits, an e-mail without "@"), never left out without a word.
TEST_F(MontagemNFeTest, ResponsavelTecnicoComCampoInvalidoDizQualCampo)
{
    const int iCod = Documento({});
    const struct {
        const char* campo;
        const char* valor;
    } casos[] = {
        {"CNPJ", "11.222.333/0001-82"}, {"CNPJ", "1122233300018"}, {"Email", "suporte.exemplo.com.br"},
        {"Email", "suporte@"},         {"Contato", "S"},          {"Fone", "3322"},
        {"Fone", "551133224455667788"},
    };
    for (const bool bProducaoPR : {false, true}) {
        if (bProducaoPR) {
            Producao();
            banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'PR'"));
        }
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.campo) + " " + c.valor + (bProducaoPR ? " PR" : ""));
            Instalacao::GravaConfig(s("ResponsavelTecnico/CNPJ"), s("11.222.333/0001-81"));
            Instalacao::GravaConfig(s("ResponsavelTecnico/Contato"), s("SUPORTE QUELLOX"));
            Instalacao::GravaConfig(s("ResponsavelTecnico/Email"), s("suporte@exemplo.com.br"));
            Instalacao::GravaConfig(s("ResponsavelTecnico/Fone"), s("(11) 3322-4455"));
            Instalacao::GravaConfig(s("ResponsavelTecnico/") + s(c.campo), s(c.valor));
            QString erro;
            try {
                Monta(iCod);
            } catch (const EZvDFeException& e) {
                erro = e.Mensagem();
            }
            EXPECT_TRUE(erro.startsWith(s("O campo %1 do responsável técnico").arg(s(c.campo)))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(s(c.valor))) << erro.toStdString();
        }
    }
}

} // namespace

namespace {

TEST(CodigoNumericoNFeTest, OQueAAutoridadeRecusa)
{
    const struct {
        int cNF, nNF;
        bool bAceito;
    } casos[] = {
        {41, 41, false},       {0, 41, false},        {11111111, 41, false}, {99999999, 41, false},
        {12345678, 41, false}, {87654321, 41, false}, {90123456, 41, false}, {1234567, 41, false},
        {100000000, 41, false}, {-5, 41, false},      {12345679, 41, true},  {41, 42, true},
        {73920184, 73920184, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TMontagemNFe::CodigoNumericoAceito(c.cNF, c.nNF), c.bAceito) << c.cNF << " " << c.nNF;
}

// The key carries a numeric code of its own, not the number; the same document built again
// (after a refusal, say) has the same key, one with another number a new code.
TEST_F(MontagemNFeTest, CodigoNumericoSorteadoEGuardadoComAChave)
{
    Producao();
    const int iCod = Documento({{"CM_NUM_NF", 41}});
    const QString xml = Monta(iCod, TModoEnvioNFe::Envio);
    const QString chave = modulo->sChaveNFE;
    const QString cNF = Valor(xml, s("ide/cNF"));
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(chave)) << chave.toStdString();
    EXPECT_EQ(Valor(xml, s("ide/cDV")), chave.right(1));
    EXPECT_EQ(cNF.size(), 8);
    EXPECT_EQ(chave.mid(35, 8), cNF);
    EXPECT_EQ(chave.mid(25, 9), s("000000041"));
    EXPECT_TRUE(TMontagemNFe::CodigoNumericoAceito(cNF.toInt(), 41)) << cNF.toStdString();

    // Stored as the send stores it: built again, the same key.
    Atualiza(s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"), {chave, iCod});
    Monta(iCod, TModoEnvioNFe::Envio);
    EXPECT_EQ(modulo->sChaveNFE, chave);
    Monta(iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(modulo->sChaveNFE, chave);

    // Another number is another key: the stored one's code is not taken over.
    Atualiza(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 42 WHERE CM_COD_DANFE = ?"), {iCod});
    Monta(iCod, TModoEnvioNFe::Envio);
    EXPECT_EQ(modulo->sChaveNFE.mid(25, 9), s("000000042"));
    EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(modulo->sChaveNFE));
    EXPECT_TRUE(TMontagemNFe::CodigoNumericoAceito(modulo->sChaveNFE.mid(35, 8).toInt(), 42));

    // A key stored with the number as its code (as documents were built before) is not kept.
    QString antiga = chave.left(35) + s("00000042");
    antiga = antiga.left(25) + s("000000042") + antiga.mid(34);
    int dv = 0;
    ASSERT_TRUE(zvAuxiliar::CalcularDigitoChave(dv, antiga.left(43)));
    antiga = antiga.left(43) + QString::number(dv);
    Atualiza(s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"), {antiga, iCod});
    Monta(iCod, TModoEnvioNFe::Envio);
    EXPECT_NE(modulo->sChaveNFE.mid(35, 8), s("00000042"));
    EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(modulo->sChaveNFE));
}

} // namespace
