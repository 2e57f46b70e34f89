#include "cash/CompDivida.h"

#include "cash/FrmDMImpCompDivida.h"
#include "devices/ImpressaoCaixa.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The underscores of the signature line by the line width.
int tracoCompDivida(int w)
{
    return w - 10;
}

QString cpfCompDivida(const QString& sCPF)
{
    using namespace Texto;
    return ColocaMascaraCPFCNPJ(sCPF.trimmed());
}

} // namespace

TCompDivida::TCompDivida(TDMPrincipal& principal) : m_p(principal) {}

TCompDivida::TFalta TCompDivida::Imprimir(const QString& sNome, const QString& sCPF, const QString& sTexto)
{
    IMensagens& msg = m_p.Mensagens();
    if (sNome.trimmed().isEmpty()) {
        msg.Informacao(s("Para imprimir é preciso informar o: NOME."), kAviso);
        return TFalta::Nome;
    }
    if (sCPF.trimmed().isEmpty()) {
        msg.Informacao(s("Para imprimir é preciso informar o: CPF."), kAviso);
        return TFalta::CPF;
    }
    TDadosCompDivida d{sNome, sCPF, sTexto, QDate::currentDate()};
    // The voucher always prints: the option of the configuration is taken as "IMP".
    ImpressaoCaixa::Imprime(m_p, s("COMPROVANTE"), QString(), Rotinas(d), true);
    return TFalta::Nada;
}

TRotinasRecibo TCompDivida::Rotinas(const TDadosCompDivida& d)
{
    TRotinasRecibo r;
    r.tinta = [this, d](int iCopias) {
        TFrmDMImpCompDivida modulo(m_p);
        modulo.sNome = d.sNome;
        modulo.sCPF = d.sCPF;
        modulo.sTexto = d.sTexto;
        modulo.iQtdCop = iCopias;
        modulo.Imprimir();
    };
    r.texto = [this, d](TPrintGNRDialog& imp, int iColunas) { EscreveBobina(imp, iColunas, d); };
    r.blocos48 = [this, d] { return Blocos(d, false); };
    r.blocosDaruma = [this, d] { return Blocos(d, true); };
    return r;
}

void TCompDivida::EscreveBobina(TPrintGNRDialog& imp, int w, const TDadosCompDivida& d)
{
    using namespace Texto;
    const auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    switch (w) {
    case 32: m_p.ImprimeCabecalho56mm(imp, false); break;
    case 40: m_p.ImprimeCabecalho75mm(imp, false); break;
    case 60: m_p.ImprimeCabecalho89mm(imp, false); break;
    default: m_p.ImprimeCabecalho80mm(imp, false); break;
    }
    linha(QString());
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("COMPROVANTE DE DIVIDA"), w));
    linha(QStringLiteral("DATA: ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
    linha(QString());
    linha((QStringLiteral("NOME: ") + d.sNome).left(w));
    linha((QStringLiteral("CPF: ") + cpfCompDivida(d.sCPF)).left(w));
    linha(QString());
    if (!d.sTexto.trimmed().isEmpty())
        m_p.ImprimeObs(d.sTexto, w, imp, w <= 40 ? 1 : 2);
    linha(QString());
    linha(QString());
    linha(Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), tracoCompDivida(w)), w));
    linha(Centraliza(QStringLiteral(" "), QStringLiteral("ASS."), w));
    for (int i = 0; i < 5; ++i)
        imp.LF();
    imp.Guilhotina();
}

QStringList TCompDivida::Blocos(const TDadosCompDivida& d, bool bDaruma)
{
    using namespace Texto;
    constexpr int w = 48;
    const QString fim = QStringLiteral("\n");
    QStringList blocos;
    blocos << m_p.ImprimeCabecalhoBematech(false);
    blocos << Centraliza(QStringLiteral("-"), s("COMPROVANTE DE DÍVIDA"), w) + fim + QStringLiteral("DATA: ")
                  + d.data.toString(QStringLiteral("dd/MM/yyyy")) + fim + (QStringLiteral("NOME: ") + d.sNome).left(w) + fim
                  + (QStringLiteral("CPF: ") + cpfCompDivida(d.sCPF)).left(w) + (bDaruma ? QString() : fim);
    if (!d.sTexto.trimmed().isEmpty()) {
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        QString sTexto;
        for (const QString& sParte : d.sTexto.split(quebra))
            for (const QString& sLinha : QuebraTexto(sParte, w))
                sTexto += sLinha.trimmed() + fim;
        blocos << sTexto;
    }
    blocos << Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), tracoCompDivida(w)), w) + fim
                  + Centraliza(QStringLiteral(" "), QStringLiteral("ASS."), w) + (bDaruma ? QString() : fim);
    if (bDaruma)
        blocos << QStringLiteral("\n\n\n<gui></gui>");
    return blocos;
}
