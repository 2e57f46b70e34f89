// The purchase voucher's print module: the cash print family's routines and the report.
#include "invoicing/FrmDMImpValeCompra.h"

#include "devices/ImpressaoCaixa.h"
#include "database/ErroBanco.h"
#include "reports/CodigoBarras.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

// Prints one purchase voucher as roll text, thermal printer blocks or a report. CarregaInfo reads
// the voucher of iCodValeCompra into m_vale, which every output uses, so it must run before
// ChamaImpressao, which refuses an empty voucher. ChamaImpressao then lets ImpressaoCaixa::Imprime
// pick among the lambdas of Rotinas. ImprimeEmitido runs the whole sequence for a voucher by its
// key and turns printer and database exceptions into messages. The free functions at the top write
// a roll line and settle details that the layouts share.
void linhaDMImpValeCompra(TPrintGNRDialog& imp, const QString& sLinha)
{
    if (!sLinha.isEmpty())
        imp.AddString(sLinha, 1);
    imp.WriteStr();
    imp.CR();
    imp.LF();
}

// A CPF has 11 digits and a CNPJ 14, so 12 or more characters mean a company. This holds for bare
// digits only: a CPF with its dots and dash is 14 characters long and would count as a company.
bool juridicoDMImpValeCompra(const QString& sCnpj) { return sCnpj.trimmed().size() >= 12; }

// "NUMERO: " + number, then "DATA: " + issue date ending in column w.
QString numeroDataDMImpValeCompra(const TValeCompra& v, int w)
{
    using namespace Texto;
    // With a 12-digit number the left part takes 20 columns. At w = 48 the date gets a field of 28
    // and its 16 characters are padded with 12 spaces; at w = 40 there are 4. At 32 only 12
    // columns would remain, too few for the date, which is why ImprimirBob uses separate lines
    // there.
    const QString sNumero = QStringLiteral("NUMERO: ") + v.sNumero;
    const QString sData = QStringLiteral("DATA: ") + v.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    return sNumero + TrataTexto(sData, true, false, false, w - static_cast<int>(sNumero.trimmed().size()));
}

} // namespace

TFrmDMImpValeCompra::TFrmDMImpValeCompra(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpValeCompra::~TFrmDMImpValeCompra() = default;

bool TFrmDMImpValeCompra::CarregaInfo()
{
    m_vale = ValeCompra::Le(m_p, iCodValeCompra);
    m_p.AbreAut();
    return m_vale.Existe();
}

bool TFrmDMImpValeCompra::ChamaImpressao()
{
    // Nothing is loaded here: without an earlier CarregaInfo the voucher is empty and the call
    // returns false without a message.
    if (!m_vale.Existe())
        return false;
    // bPergunta goes in the place where the receipt module passes bForcaImp. True therefore forces
    // the print and does not ask for a question.
    return ImpressaoCaixa::Imprime(m_p, s("VALE COMPRA"), s("Deseja imprimir o VALE COMPRA agora?"), Rotinas(), bPergunta);
}

TRotinasRecibo TFrmDMImpValeCompra::Rotinas()
{
    TRotinasRecibo r;
    // The lambdas capture this, so the module must stay alive while the returned routines are in
    // use.
    r.tinta = [this](int iCopias) {
        // Read again, as it is now.
        CarregaInfo();
        iQtdCop = iCopias;
        Imprimir();
    };
    r.texto = [this](TPrintGNRDialog& imp, int iColunas) { ImprimirBob(imp, iColunas); };
    r.blocos48 = [this] { return BlocosBematech(); };
    r.blocosDaruma = [this] { return BlocosDaruma(); };
    // The Bematech blocks carry no barcode, so the number is handed over separately. BlocosDaruma
    // puts it in its own last block instead.
    r.barrasBematech = [this] { return m_vale.sNumero; };
    return r;
}

QString TFrmDMImpValeCompra::LinhaCpfCnpj(const QString& sCnpj)
{
    using namespace Texto;
    const QString sLimpo = sCnpj.trimmed();
    // Without a number there is no caption either, so callers can test the result for emptiness.
    if (sLimpo.isEmpty())
        return {};
    return (juridicoDMImpValeCompra(sLimpo) ? s("CNPJ:") : s("CPF:")) + ColocaMascaraCPFCNPJ(sLimpo);
}

void TFrmDMImpValeCompra::ImprimirBob(TPrintGNRDialog& imp, int w)
{
    using namespace Texto;
    const TValeCompra& v = m_vale;
    // The header routine has to match the paper width; 48 columns falls under default, the 80 mm
    // one.
    switch (w) {
    case 32: m_p.ImprimeCabecalho56mm(imp, false); break;
    case 40: m_p.ImprimeCabecalho75mm(imp, false); break;
    case 60: m_p.ImprimeCabecalho89mm(imp, false); break;
    default: m_p.ImprimeCabecalho80mm(imp, false); break;
    }
    linhaDMImpValeCompra(imp, QString());
    linhaDMImpValeCompra(imp, Centraliza(QStringLiteral("-"), s("VALE COMPRA"), w));
    const QString sValor = v.iValor.Texto();
    if (w == 32) {
        linhaDMImpValeCompra(imp, QStringLiteral("NUMERO: ") + v.sNumero);
        linhaDMImpValeCompra(imp, QStringLiteral("DATA: ") + v.emissao.toString(QStringLiteral("dd/MM/yyyy")));
        linhaDMImpValeCompra(imp, QStringLiteral("VALOR: ") + sValor);
    } else {
        linhaDMImpValeCompra(imp, numeroDataDMImpValeCompra(v, w));
        linhaDMImpValeCompra(imp, QStringLiteral(" VALOR: ") + sValor);
    }
    linhaDMImpValeCompra(imp, QString());
    linhaDMImpValeCompra(imp, Centraliza(QStringLiteral("-"), s("CLIENTE"), w));
    // The name goes as stored, its accents in the printer's code page; only the remark loses them.
    const QString sCpf = LinhaCpfCnpj(v.sCnpj);
    // Only 60 columns have room for name and document on one line. The name is cut to 30 and
    // trimmed before its length is taken, so the padding is right: a 20-character name leaves a
    // field of 40. Even a full 30 plus "CNPJ:" and its 18 masked characters makes 53. The other
    // widths use two lines, the second blank when there is no number.
    if (w == 60) {
        const QString sNome = v.sNome.left(30).trimmed();
        linhaDMImpValeCompra(imp, sCpf.isEmpty() ? sNome : sNome + TrataTexto(sCpf, true, false, false, 60 - static_cast<int>(sNome.size())));
    } else {
        linhaDMImpValeCompra(imp, v.sNome.left(w));
        linhaDMImpValeCompra(imp, sCpf);
    }
    linhaDMImpValeCompra(imp, QString());
    // A remark of spaces alone counts as none, so its heading is not printed over nothing.
    if (!v.sObs.trimmed().isEmpty()) {
        linhaDMImpValeCompra(imp, s("OBSERVACAO:"));
        m_p.ImprimeObs(v.sObs, w, imp, 1);
        linhaDMImpValeCompra(imp, QString());
    }
    // The paper is fed before the cut so that the last text line clears the blade; 48 columns gets
    // 2 lines and the other widths 6.
    const int iAvanco = w == 48 ? 2 : 6;
    for (int i = 0; i < iAvanco; ++i) {
        imp.CR();
        imp.LF();
    }
    imp.Guilhotina();
}

QStringList TFrmDMImpValeCompra::BlocosBematech()
{
    using namespace Texto;
    constexpr int w = 48;
    const QString fim = QStringLiteral("\n");
    const TValeCompra& v = m_vale;
    QStringList blocos;
    blocos << m_p.ImprimeCabecalhoBematech(false);
    blocos << Centraliza(QStringLiteral("-"), s("VALE COMPRA"), w) + fim + numeroDataDMImpValeCompra(v, w) + fim
                  + s("VALOR: ") + v.iValor.Texto() + fim;
    blocos << Centraliza(QStringLiteral("-"), s("CLIENTE"), w) + fim + v.sNome.left(w) + fim + LinhaCpfCnpj(v.sCnpj) + fim;
    if (!v.sObs.trimmed().isEmpty()) {
        // "\r\n" must stand first in the pattern: with "\r" ahead of it, one Windows line break
        // would count as two and leave an empty part between. Being static, the expression is
        // built once.
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        QString sObs = s("Observações:") + fim;
        // The remark is split at its own line breaks first and each part is then wrapped to 48
        // columns, so the breaks typed by the user survive.
        for (const QString& sParte : v.sObs.split(quebra))
            for (const QString& sLinha : QuebraTexto(sParte, w))
                sObs += sLinha.trimmed() + fim;
        blocos << sObs + fim + fim;
    }
    return blocos;
}

QStringList TFrmDMImpValeCompra::BlocosDaruma()
{
    // The printer draws the EAN-13 of the 12 digits and adds their check digit itself.
    return BlocosBematech() << QStringLiteral("<ean13><h90>") + m_vale.sNumero + QStringLiteral("</h90></ean13>");
}

std::unique_ptr<TRelatorio> TFrmDMImpValeCompra::Relatorio()
{
    using namespace Texto;
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpValeCompra"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    const TValeCompra& v = m_vale;
    QVariantMap linha;
    linha[QStringLiteral("CM_NUM_VALE")] = v.sNumero;
    linha[QStringLiteral("NOME")] = v.sNome;
    linha[QStringLiteral("CPFCNPJ")] = v.sCnpj.trimmed().isEmpty() ? QString() : ColocaMascaraCPFCNPJ(v.sCnpj.trimmed());
    linha[QStringLiteral("CM_VALOR")] = v.iValor.Reais();
    linha[QStringLiteral("CM_OBS")] = v.sObs;
    relatorio->DefineDados(TDadosRelatorio::DasLinhas({linha}));
    // An empty number counts as a person, so the captions are then "Nome:" and "CPF:" beside a
    // blank value.
    const bool bJuridico = juridicoDMImpValeCompra(v.sCnpj);
    relatorio->DefineParametro(QStringLiteral("edtTitNome"), bJuridico ? s("Cliente:") : s("Nome:"));
    relatorio->DefineParametro(QStringLiteral("edtTitCPFCNPJ"), bJuridico ? s("CNPJ:") : s("CPF:"));
    // This is the moment the report is built, not the voucher's own issue date in v.emissao, which
    // the text outputs print.
    relatorio->DefineParametro(QStringLiteral("emissao"),
                               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // The report draws the number as ITF, while the Daruma block asks for an EAN-13, so the two
    // printed barcodes are not the same symbol.
    relatorio->DefineParametro(QStringLiteral("codbarras"), CodigoBarras::Itf(CodigoBarras::DigitosItf(v.sNumero)));
    return relatorio;
}

void TFrmDMImpValeCompra::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    // No report means the reason is in m_erro; a failed preview keeps its reason in the report.
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o VALE COMPRA: ") + m_erro);
    // The copies are chosen in the preview's print dialog, as for every report.
    if (!relatorio->Visualiza(nullptr))
        throw TErroImpressora(s("Não foi possível imprimir o VALE COMPRA: ") + relatorio->Erro());
}

void TFrmDMImpValeCompra::ImprimeEmitido(TDMPrincipal& principal, int iCodVale, bool bDevolucao)
{
    // Both kinds of failure are shown and go no further, and the function returns nothing, so a
    // caller cannot tell whether the voucher was printed. A voucher that is not found ends without
    // a message.
    try {
        TFrmDMImpValeCompra impressao(principal);
        impressao.iCodValeCompra = iCodVale;
        if (!impressao.CarregaInfo())
            return;
        // A voucher from a return goes straight to the report preview, past this PC's print option
        // and model; any other goes through ChamaImpressao and follows them.
        if (bDevolucao) {
            impressao.iQtdCop = 1;
            impressao.Imprimir();
        } else {
            impressao.ChamaImpressao();
        }
    } catch (const TErroImpressora& e) {
        // what() gives bytes, which are decoded as UTF-8 to keep the accents of the messages
        // thrown in Imprimir.
        principal.Mensagens().Erro(QString::fromUtf8(e.what()), s("ERRO"));
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
}
