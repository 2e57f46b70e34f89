// The Siappa NFS-e benchmark program.
//   nfsesiappa_bench [runs]
// A database of the tests' model (the NF-e fixtures' company moved to a Siappa city, the family's
// settings, a block of pre-notes loaded, a taker with a complete register) and the loopback
// Siappa service on a thread of its own in this process. Each run saves a new RPS for an order
// (untimed), then times "Emitir" to "EM": the checks, the pre-note reserved, the request posted,
// the reply read and the RPS, its pre-note and the order's note number stored. The service answers
// at once. The first run warms up and is not counted.
#include "../comum/Cronometro.h"

#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/JanelasNFSeMudas.h"
#include "support/ServidorHttp.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "fiscal/nfse/SiappaCfg.h"
#include "fiscal/nfse/SiappaPrep.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Printed against the median through Alvo; a slow result does not change the exit code, which
// depends only on how many RPS were issued.
constexpr double kAlvoMs = 150;


// The same reply serves every request, so each run gets note number 77 back; what differs between
// runs is the order, the RPS and the pre-note.
QByteArray emitida()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><Sdt_out><ws_001_out_status_retorno>S</ws_001_out_status_retorno><ws_001_out_nfse_numero>77"
           "</ws_001_out_nfse_numero><ws_001_out_nfse_codigo_especie>1</ws_001_out_nfse_codigo_especie>"
           "<ws_001_out_nfse_codigo_validacao>RET</ws_001_out_nfse_codigo_validacao><ws_001_out_nfse_codigo_atividade>105"
           "</ws_001_out_nfse_codigo_atividade><ws_001_out_nfse_mes_p_a>12</ws_001_out_nfse_mes_p_a><ws_001_out_nfse_ano_p_a>2026"
           "</ws_001_out_nfse_ano_p_a><ws_001_out_nfse_url_emissao>https://iss.exemplo.gov.br/n</ws_001_out_nfse_url_emissao>"
           "</Sdt_out></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace

// The order of the set-up matters: city, company and taker first, then the settings, the pre-notes
// and the service's address, all in place before the first RPS is prepared. An exception from any
// of these steps ends in the catch below and exit code 1.
int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    // A missing, non-numeric, zero or negative argument gives 31 runs. At least one timed run is
    // guaranteed, which the median, front() and back() further down need.
    const int rodadas = std::max(1, QApplication::arguments().value(1).toInt() > 0 ? QApplication::arguments().value(1).toInt() : 31);
    try {
        TTesteBanco banco;
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        const QString mun = QStringLiteral("2914802");
        // MATCHING goes by the city code, so a row already there for this city is changed instead
        // of duplicated. The same code is then given to the company and the taker, which puts all
        // three in one city.
        banco.Sql(QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                                 "VALUES (900, ?, 'ITABUNA', 'BA', 'N', 'SIAPPA') MATCHING (CM_COD_MUN)"),
                  {mun});
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Itabuna', CM_UF = 'BA', CM_INS_MUN = '24680', "
                                 "CM_CNPJ = '60701190000104'"),
                  {mun});
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_TIP_END = 'R', CM_END_CLI = 'RUA A', "
                                 "CM_NUM_END = '100', CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '45600000', CM_UF_CLI = 'BA', CM_COD_MUN = ?, "
                                 "CM_PES_SOA = 'J', CM_RAZ_SOC = 'OFICINA' WHERE CM_COD_CLI = ?"),
                  {mun, FixturaNFe::kClienteOrdem});
        TCfgNFSeSiappa cfg(dm, &banco.msg);
        cfg.Abre();
        cfg.Define(QStringLiteral("CM_USUARIO"), QStringLiteral("60701190000104"));
        cfg.DefineSenha(QStringLiteral("bench"));
        cfg.Define(QStringLiteral("CM_COD_ATIVIDADE"), 105);
        if (!cfg.Posta())
            throw std::runtime_error("settings refused");
        QString bloco = QStringLiteral("<cabecalho><Cab_Bloco_Pre_NFS_e>1</Cab_Bloco_Pre_NFS_e></cabecalho>");
        // One pre-note for each "Emitir", the warm-up included: 31 runs make 32 records, numbered
        // 0 to 31 with codes C0 to C31. The first arg() fills both %1 markers, the second puts the
        // constant fields in %2.
        for (int i = 0; i <= rodadas; ++i)
            bloco += QStringLiteral("<Reg_Detalhe><Pre_NFS_E_Det_Seq>%1</Pre_NFS_E_Det_Seq><Pre_NFS_E_Det_Cod_Validacao>C%1"
                                    "</Pre_NFS_E_Det_Cod_Validacao>%2</Reg_Detalhe>")
                         .arg(i)
                         .arg(QStringLiteral("<Pre_NFS_E_Det_NFS_E_Numero>0</Pre_NFS_E_Det_NFS_E_Numero><Pre_NFS_E_Det_NFS_E_Especie>0"
                                             "</Pre_NFS_E_Det_NFS_E_Especie><Pre_NFS_E_Det_NFS_E_Atividade>0"
                                             "</Pre_NFS_E_Det_NFS_E_Atividade><Pre_NFS_E_Det_NFS_E_Mes_PA>0"
                                             "</Pre_NFS_E_Det_NFS_E_Mes_PA><Pre_NFS_E_Det_NFS_E_Ano_PA>0</Pre_NFS_E_Det_NFS_E_Ano_PA>"));
        // The declared quantity follows the loop's count, 32 for 31 runs; change both together.
        bloco += QStringLiteral("<Resumo><Resumo_Quantidade_Detalhes>%1</Resumo_Quantidade_Detalhes></Resumo>").arg(rodadas + 1);
        if (!PreNotasSiappa::Carrega(dm, bloco).sErro.isEmpty())
            throw std::runtime_error("pre-notes refused");

        // Emitir() keeps the main thread busy until it returns, so the service needs an event loop
        // elsewhere to answer it.
        QThread linha;
        auto* servidor = new TServidorHttp;
        // The reply is registered and the address read while the server still belongs to this
        // thread, before it is moved and the loop starts. It has no parent because Qt refuses to
        // move an object that has one.
        servidor->Responde("/issqn_itabuna/servlet/com.issqnwebev3v2.aws_gera_nfse_x_pnfse", {200, emitida()});
        Instalacao::GravaConfig(QStringLiteral("NFSe/Siappa/Endereco"), servidor->Endereco());
        servidor->moveToThread(&linha);
        linha.start();

        TCronometragem total;
        int nEmitidas = 0;
        TJanelasNFSeMudas caixas;
        for (int i = 0; i <= rodadas; ++i) {
            const int os = 1000 + i;
            FixturaNFe::Ordem(dm, os);
            FixturaNFe::ServicoOrdem(dm, os * 100, os, FixturaNFe::kServicoOrdem, QStringLiteral("S"), 1, 150, 150);
            FixturaNFe::FechaOrdem(dm, os, 0);
            TPrepNFSeSiappa p(dm, caixas, &banco.msg);
            p.iCodOs = os;
            p.iCodCli = FixturaNFe::kClienteOrdem;
            // The order's service of 150 in hundredths: 150 x 100 = 15000.
            p.iTotSv = 15000;
            p.Abre(-1);
            if (!p.Salva())
                throw std::runtime_error("RPS not saved");
            banco.msg.ditas.clear();
            // Set again for each run, after the save and just before the timed call, so that every
            // "Emitir" starts from the same three answers.
            banco.msg.respostas = {true, true, false}; // emit, plain http, no print
            QElapsedTimer t;
            t.start();
            p.Emitir();
            const double ms = t.nsecsElapsed() / 1e6;
            // Checked after the time is taken, so reading the field does not count. The warm-up is
            // included here though its time is dropped, hence the comparison with rodadas + 1.
            if (p.Texto(QStringLiteral("CM_SITU_RPS")) == QLatin1String("EM"))
                ++nEmitidas;
            if (i > 0)
                total.tempos.push_back(ms);
        }
        // The server lives in the other thread, so it is deleted only once that thread's loop has
        // ended and wait() has returned.
        linha.quit();
        linha.wait();
        delete servidor;
        // Median, minimum and maximum are read by position, so the times must be in order. With 31
        // runs the median is index 15, the 16th value; with an even number, such as 4, it is index
        // 2, the upper of the middle two.
        std::sort(total.tempos.begin(), total.tempos.end());
        saida << QStringLiteral("Siappa NFS-e, \"Emitir\" to \"EM\": median %1 ms  min %2 ms  max %3 ms  (%4 runs; %5 of %6 issued)")
                     .arg(total.tempos[total.tempos.size() / 2], 0, 'f', 1)
                     .arg(total.tempos.front(), 0, 'f', 1)
                     .arg(total.tempos.back(), 0, 'f', 1)
                     .arg(rodadas)
                     .arg(nEmitidas)
                     .arg(rodadas + 1)
              << Alvo(total, kAlvoMs) << "\n";
        saida.flush();
        return nEmitidas == rodadas + 1 ? 0 : 1;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
        return 1;
    }
}
