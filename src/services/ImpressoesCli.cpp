/*
 * Registers the handlers of the launcher's customer print items and holds the file dialog and
 * saving steps they share. The registrations are namespace constants, so they take effect when the
 * code loads, and each ties an item name to a function that receives the TLancamento. Printing
 * handlers build a report module and show its error. Saving handlers first ask for a name with
 * PedeArquivoPDF and then pass it, with a function that writes the report, to SalvaPDF, which
 * deals with an existing file and tells the result.
 */
#include "services/ImpressoesCli.h"

#include "customers/FrmDMTodosCli.h"
#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "services/FrmDMFichaCli.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "ui/BotoesLancador.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {
struct TItemChkCli {
    const char* item;
    const char* tipo;
};
// Read both by the registrations below and by TipoDoItem, so a new kind is added here once, with
// the array size raised to match.
const TItemChkCli kItensChkCli[11] = {
    {"Carro1", "TipoCarro"},       {"Moto1", "TipoMoto"},         {"Caminho1", "TipoTruck"},    {"Defender1", "TipoDef90"},
    {"Defender1101", "TipoDef110"}, {"Discovery31", "TipoDisco3"}, {"FreelanderX1", "TipoFree1"}, {"Freelander21", "TipoFree2"},
    {"RRSport1", "TipoSport"},     {"RRVogue1", "TipoVogue"},     {"Verso1", "TipoVerso"},
};

// The print can return false with no error text; nothing is told then.
void imprimeFichaCli(TLancamento& l)
{
    TFrmDMFichaCli m(l.p);
    if (!m.Imprimir(l.botoes.Janela()) && !m.Erro().isEmpty())
        l.p.Mensagens().Erro(m.Erro());
}

void salvaFichaCli(TLancamento& l)
{
    // An empty name means the dialog was cancelled, so nothing is written or told.
    const QString sEscolhido = ImpressoesCli::PedeArquivoFicha(l.botoes.Janela());
    if (!sEscolhido.isEmpty())
        ImpressoesCli::SalvaFichaPDF(l.p, sEscolhido);
}

// "Todos os clientes": the items that print and those that save each selection.
struct TItemTodosCli {
    const char* imprime;
    const char* salva;
    TFrmDMTodosCli::TSelecao selecao;
};
// One row per selection, so the print and save items of a row cannot end up with different
// customers.
const TItemTodosCli kItensTodosCli[3] = {{"Imprimir2", "SalvaremPDF1", TFrmDMTodosCli::TSelecao::Todos},
                                         {"Imprimir4", "SalvaremPDF3", TFrmDMTodosCli::TSelecao::Ativos},
                                         {"Imprimir5", "SalvaremPDF4", TFrmDMTodosCli::TSelecao::Inativos}};

void imprimeTodosCli(TLancamento& l, TFrmDMTodosCli::TSelecao selecao)
{
    TFrmDMTodosCli m(l.p);
    try {
        // The selection has to be opened before Imprimir, which takes only the window. A database
        // error is told and nothing is printed.
        m.AbreQrycli(selecao);
    } catch (const TErroBanco& e) {
        l.p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (!m.Imprimir(l.botoes.Janela()) && !m.Erro().isEmpty())
        l.p.Mensagens().Erro(m.Erro());
}

void salvaTodosCli(TLancamento& l, TFrmDMTodosCli::TSelecao selecao)
{
    // The name is asked before the query, so cancelling costs no database work.
    const QString sEscolhido = ImpressoesCli::PedeArquivoPDF(l.botoes.Janela(), s("Relatorio de Clientes"));
    if (sEscolhido.isEmpty())
        return;
    // l can be captured by reference because SalvaPDF calls the function before it returns. After
    // a database error the user sees that message first and then SalvaPDF's notice that the PDF
    // was not generated.
    ImpressoesCli::SalvaPDF(l.p, sEscolhido, [&l, selecao](const QString& sArquivo) {
        TFrmDMTodosCli m(l.p);
        try {
            m.AbreQrycli(selecao);
        } catch (const TErroBanco& e) {
            l.p.Mensagens().Erro(e.Mensagem());
            return false;
        }
        return m.GerarPDF(sArquivo);
    });
}

// Each launcher item plugs its logic in under its name.
const Janelas::TRegistroLancador kLancFicha1(s("Imprimir3"), imprimeFichaCli);
const Janelas::TRegistroLancador kLancFicha2(s("SalvaremPDF2"), salvaFichaCli);
const Janelas::TRegistroLancador kLancChkPer(s("Imprimir1"), [](TLancamento& l) { l.p.ImprimeChkPersonalizado(l.botoes.Janela()); });
// The vector owns the registrations and lives as long as the program, and the unique_ptr keeps
// each object at a fixed address while the vector grows.
const auto kLancChk = [] {
    std::vector<std::unique_ptr<Janelas::TRegistroLancador>> r;
    for (const TItemChkCli& i : kItensChkCli) {
        // Captured by value, since the handler runs long after this loop has ended.
        const QString tipo = s(i.tipo);
        r.push_back(std::make_unique<Janelas::TRegistroLancador>(s(i.item), [tipo](TLancamento& l) {
            l.p.ChamaImpressaoChkList(tipo, 0, false, false, 0, 0, l.botoes.Janela());
        }));
    }
    return r;
}();
// Each of the three rows gives two registrations, one that prints and one that saves, six in all.
const auto kLancTodosCli = [] {
    std::vector<std::unique_ptr<Janelas::TRegistroLancador>> r;
    for (const TItemTodosCli& i : kItensTodosCli) {
        const TFrmDMTodosCli::TSelecao selecao = i.selecao;
        r.push_back(std::make_unique<Janelas::TRegistroLancador>(s(i.imprime), [selecao](TLancamento& l) { imprimeTodosCli(l, selecao); }));
        r.push_back(std::make_unique<Janelas::TRegistroLancador>(s(i.salva), [selecao](TLancamento& l) { salvaTodosCli(l, selecao); }));
    }
    return r;
}();
} // namespace

namespace ImpressoesCli {

QString TipoDoItem(const QString& sItem)
{
    // The match is exact and case-sensitive: "Moto1" gives "TipoMoto", "moto1" gives an empty
    // text.
    for (const TItemChkCli& i : kItensChkCli)
        if (sItem == QLatin1String(i.item))
            return s(i.tipo);
    return {};
}

QString PedeArquivoFicha(QWidget* pai)
{
    return PedeArquivoPDF(pai, s("Ficha de Cadastro"));
}

// Only picks a name and touches no file. Asking about an existing one is left to SalvaPDF, so a
// caller that writes by itself must ask too.
QString PedeArquivoPDF(QWidget* pai, const QString& sProposto)
{
    QFileDialog SaveDlgPDF(pai, s("Salvar em PDF"), Texto::PastaPDF());
    SaveDlgPDF.setObjectName(s("SaveDlgPDF"));
    SaveDlgPDF.setAcceptMode(QFileDialog::AcceptSave);
    SaveDlgPDF.setNameFilter(s("Documento (*.pdf)"));
    SaveDlgPDF.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    SaveDlgPDF.selectFile(sProposto);
    if (SaveDlgPDF.exec() != QDialog::Accepted || SaveDlgPDF.selectedFiles().isEmpty())
        return {};
    return SaveDlgPDF.selectedFiles().constFirst();
}

bool SalvaFichaPDF(TDMPrincipal& principal, const QString& sEscolhido)
{
    // The module is created inside the function, so nothing is built when the user refuses to
    // replace the file.
    return SalvaPDF(principal, sEscolhido, [&principal](const QString& sArquivo) {
        TFrmDMFichaCli m(principal);
        return m.GerarPDF(sArquivo);
    });
}

bool SalvaPDF(TDMPrincipal& principal, const QString& sEscolhido, const std::function<bool(const QString&)>& gera)
{
    IMensagens& msg = principal.Mensagens();
    // The file that will be written is the one asked about: a name chosen without ".pdf" gets it.
    const QString arquivo = TRelatorio::CaminhoPDF(sEscolhido);
    // The old file is removed before the new one is written, so a later test for the file's
    // presence cannot be met by the old one. It also means that a failed generation leaves no
    // earlier copy.
    if (QFileInfo::exists(arquivo)) {
        if (!msg.Pergunta(s("Já existe um arquivo com o mesmo no local escolhido. Deseja substituí-lo?"), kPergunta))
            return false;
        QFile::remove(arquivo);
    }
    // gera receives the name as chosen, not arquivo, so it has to apply the same extension rule
    // when it writes.
    const bool ok = gera(sEscolhido);
    msg.Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}

} // namespace ImpressoesCli
