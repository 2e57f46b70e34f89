#include "devices/ImpressaoCaixa.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"

#include "database/ErroBanco.h"
#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace ImpressaoCaixa {

namespace {
TImpressoraTermica& termicaImpressaoCaixa()
{
    static TImpressoraTermica termica;
    return termica;
}

TBematechComBarras& barrasImpressaoCaixa()
{
    static TBematechComBarras bematech;
    return bematech;
}

// The pause between copies, with the program's events going on.
void pausaImpressaoCaixa()
{
    if (PausaEntreCopias <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(PausaEntreCopias, &espera, &QEventLoop::quit);
    espera.exec();
}
} // namespace

int Colunas(const QString& sModelo)
{
    if (sModelo == QLatin1String("BOB56"))
        return 32;
    if (sModelo == QLatin1String("BOB75"))
        return 40;
    if (sModelo == QLatin1String("BOB80"))
        return 48;
    if (sModelo == QLatin1String("BOB89"))
        return 60;
    return 0;
}

void DefineTermica(TImpressoraTermica termica)
{
    termicaImpressaoCaixa() = std::move(termica);
    barrasImpressaoCaixa() = {};
}

void DefineBematechComBarras(TBematechComBarras bematech)
{
    barrasImpressaoCaixa() = std::move(bematech);
}

void LigaTermicas()
{
    DefineTermica([](TDMPrincipal& principal, const QString& sModelo, int iCfgExt, const QStringList& blocos) {
        if (sModelo == QLatin1String("DARUMA"))
            return ImpressoraDaruma::ImprimeRecibo(principal, blocos);
        return ImpressoraBematech::ImprimeRecibo(principal, iCfgExt, blocos);
    });
    DefineBematechComBarras([](TDMPrincipal& principal, int iCfgExt, const QStringList& blocos, const QString& sBarras) {
        return ImpressoraBematech::ImprimeRecibo(principal, iCfgExt, blocos, sBarras);
    });
}

void Linha(TPrintGNRDialog& imp, const QString& sLinha)
{
    if (!sLinha.isEmpty())
        imp.AddString(sLinha, 1);
    imp.WriteStr();
    imp.CR();
    imp.LF();
}

void ImprimeRelatorio(TRelatorio& relatorio, int iCopias)
{
    if (!relatorio.ImprimePadrao(iCopias))
        throw TErroImpressora(relatorio.Erro());
}

TDadosRelatorio DadosDaEmpresa(TDMPrincipal& principal, QString& erro)
{
    // Every column of the company row, read as the company sheet reads it.
    TFrmDMImpCadEmpresa empresa(principal);
    TDadosRelatorio dados = empresa.QryAut();
    erro = empresa.Erro();
    return dados;
}

std::unique_ptr<TRelatorio> RelatorioDaEmpresa(TDMPrincipal& principal, const QString& sLayout, QString& erro)
{
    erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(principal, sLayout);
    if (!relatorio->Valido()) {
        erro = relatorio->Erro();
        return nullptr;
    }
    TDadosRelatorio dados = DadosDaEmpresa(principal, erro);
    if (!erro.isEmpty())
        return nullptr;
    relatorio->DefineDados(std::move(dados));
    return relatorio;
}

void VisualizaRelatorio(std::unique_ptr<TRelatorio> relatorio, const QString& sDocumento, const QString& erro, int iCopias)
{
    const QString falha = s("Não foi possível imprimir ") + sDocumento + s(": ");
    if (!relatorio)
        throw TErroImpressora(falha + erro);
    // The preview's print dialog may change the copies, as for every report.
    if (!relatorio->Visualiza(nullptr, std::max(1, iCopias)))
        throw TErroImpressora(falha + relatorio->Erro());
}

void LinhasEmBranco(TPrintGNRDialog& imp, int n)
{
    for (int i = 0; i < n; ++i) {
        imp.CR();
        imp.LF();
    }
}

bool Imprime(TDMPrincipal& principal, const QString& sDocumento, const QString& sPergunta, const TRotinasRecibo& rotinas,
             bool bForcaImp)
{
    IMensagens& msg = principal.Mensagens();
    int iCopias = 0;
    int iCfgExt = -1;
    QString sCaminho, sOpcao, sModelo;
    try {
        principal.SelecionaCtrImpCaixa(sDocumento, iCopias, sCaminho, iCfgExt, sOpcao, sModelo);
    } catch (const TErroBanco&) {
        msg.Erro(s("Não foi possível ler a configuração de impressão do caixa. O documento não foi impresso; "
                   "tente imprimi-lo novamente."),
                 s("ERRO"));
        return false;
    }
    if (bForcaImp && !sOpcao.isEmpty())
        sOpcao = s("IMP");
    if (sOpcao == QLatin1String("PERG")) {
        if (!msg.Pergunta(sPergunta, kPergunta))
            return false;
        sOpcao = s("IMP");
    }
    if (sOpcao != QLatin1String("IMP"))
        return false;
    if (rotinas.antes && !rotinas.antes(sModelo))
        return false;

    try {
        if (sModelo == QLatin1String("TINTA")) {
            if (!rotinas.tinta)
                return false;
            rotinas.tinta(std::max(1, iCopias));
            return true;
        }
        if (const int colunas = Colunas(sModelo); colunas > 0) {
            if (!rotinas.texto)
                return false;
            // A path never chosen would be written as a file of that name beside the program.
            if (sCaminho.trimmed().isEmpty() || sCaminho == s("NÃO SELECIONADA")) {
                msg.Erro(s("A impressora de bobina do documento %1 não foi selecionada neste computador. Defina o caminho "
                           "da impressora em CONFIGURAÇÕES DE IMPRESSÃO DO CAIXA, Configurações Matricial.")
                             .arg(sDocumento),
                         s("ERRO"));
                return false;
            }
            for (int i = 0; i < iCopias; ++i) {
                if (i > 0)
                    pausaImpressaoCaixa();
                TPrintGNRDialog imp;
                imp.PortaPar = sCaminho;
                imp.BeginDOC();
                imp.Reset();
                imp.setNegrito(false);
                rotinas.texto(imp, colunas);
                imp.EndDoc();
            }
            return iCopias > 0;
        }
        if (sModelo == QLatin1String("BEMATECH") || sModelo == QLatin1String("DARUMA")) {
            const TImpressoraTermica& termica = termicaImpressaoCaixa();
            if (!termica) {
                msg.Aviso(s("A impressão em impressoras BEMATECH e DARUMA não está disponível nesta versão do sistema. "
                            "Escolha outro modelo de impressão em CONFIGURAÇÕES DE IMPRESSÃO DO CAIXA."),
                          kAviso);
                return false;
            }
            const bool bDaruma = sModelo == QLatin1String("DARUMA") && rotinas.blocosDaruma;
            const QStringList blocos = bDaruma ? rotinas.blocosDaruma() : rotinas.blocos48 ? rotinas.blocos48() : QStringList();
            const TBematechComBarras& comBarras = barrasImpressaoCaixa();
            const QString sBarras = sModelo == QLatin1String("BEMATECH") && rotinas.barrasBematech && comBarras
                                        ? rotinas.barrasBematech()
                                        : QString();
            for (int i = 0; i < iCopias; ++i) {
                if (i > 0)
                    pausaImpressaoCaixa();
                const bool bImpresso = sBarras.isEmpty() ? termica(principal, sModelo, iCfgExt, blocos)
                                                         : comBarras(principal, iCfgExt, blocos, sBarras);
                if (!bImpresso)
                    return false;
            }
            return iCopias > 0;
        }
    } catch (const TErroImpressora& e) {
        msg.Erro(e.Texto(), s("ERRO"));
        return false;
    }
    return false;
}

} // namespace ImpressaoCaixa
