/*
 * Supplies what the bank subclasses share: the due-date factor, the general digit, the first 18
 * digits of the bar code, the typed line and the remittance file name. A bank's MontarCodigoBarras
 * puts its own 25 digits behind InicioCodigoBarras and hands the 43 to ComDigitoGeral, which calls
 * the virtual digit calculation. MontarLinhaDigitavel then cuts up the finished 44 digits. Digit
 * calculation and typed line share the mutable Modulo, so both set it up before they calculate.
 */
#include "layouts/boleto/BancoBase.h"

#include "core/Utf8.h"

#include <QDir>
#include <QFileInfo>

TDUDuRozide& TZvBancoClass::DUDuRozide() const
{
    return m_dono.DUDuRozide();
}

QString TZvBancoClass::TextoLocalPagamento() const
{
    return s("Pagar preferencialmente nas agencias do %1").arg(Nome);
}

QString TZvBancoClass::CalcularFatorVencimento(const QDate& vencimento) const
{
    if (!vencimento.isValid())
        return QStringLiteral("0000");
    // Day 0 gives 1000. 21/02/2025 is day 8999 and gives 9999; the next day wraps to 1000, so the
    // factor alone does not tell which cycle a date is in.
    const qint64 dias = QDate(2000, 7, 3).daysTo(vencimento);
    qint64 f = dias % 9000 + 1000; // the remainder keeps the dividend's sign
    // 08/10/1997 is day -999 and gives 1. Lower results are held at 0 so that no minus sign
    // reaches the bar code.
    if (f <= 0)
        f = 0;
    return QString::number(f).rightJustified(4, QLatin1Char('0'));
}

QString TZvBancoClass::CalcularDigitoCodigoBarras(const QString& s43) const
{
    // MontarLinhaDigitavel leaves modulo 10 with weights 1 and 2 in the shared Modulo, so the
    // standard calculation is restored first.
    Modulo.CalculoPadrao();
    Modulo.Documento = s43;
    Modulo.Calcular();
    if (Modulo.DigitoFinal == 0 || Modulo.DigitoFinal > 9)
        return QStringLiteral("1");
    return QString::number(Modulo.DigitoFinal);
}

QString TZvBancoClass::CalcularDigitoVerificador(const TZvTitulo&) const { return {}; }

int TZvBancoClass::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) const
{
    return TamanhoMaximoNossoNum;
}

QString TZvBancoClass::MontarCodigoBarras(const TZvTitulo&) const { return {}; }

QString TZvBancoClass::MontarCampoNossoNumero(const TZvTitulo& t) const { return t.NossoNumero(); }

QString TZvBancoClass::MontarLinhaDigitavel(const QString& cb, const TZvTitulo&) const
{
    Modulo.FormulaDigito = TZvCalcDigFormula::frModulo10;
    Modulo.MultiplicadorInicial = 1;
    Modulo.MultiplicadorFinal = 2;
    Modulo.MultiplicadorAtual = 2;
    const auto campo = [this](const QString& d, int iPonto) {
        Modulo.Documento = d;
        Modulo.Calcular();
        return d.left(iPonto) + QLatin1Char('.') + d.mid(iPonto) + QString::number(Modulo.DigitoFinal);
    };
    // The first field has 9 digits and the other two 10, before their own digit is added. The
    // offsets need the full 44-digit code.
    const QString c1 = campo(cb.mid(0, 3) + QLatin1Char('9') + cb.mid(19, 5), 5);
    const QString c2 = campo(cb.mid(24, 10), 5);
    const QString c3 = campo(cb.mid(34, 10), 5);
    return c1 + QLatin1Char(' ') + c2 + QLatin1Char(' ') + c3 + QLatin1Char(' ') + cb.mid(4, 1) + QLatin1Char(' ') +
           cb.mid(5, 14);
}

QString TZvBancoClass::MontarCampoCodigoCedente(const TZvTitulo&) const { return {}; }

QString TZvBancoClass::MontarCampoCarteira(const TZvTitulo& t) const { return t.Carteira(); }

QString TZvBancoClass::CalcularNomeArquivoRemessa() const
{
    const TDUDuRozide& b = DUDuRozide();
    if (!b.NomeArqRemessa.isEmpty())
        return QDir(b.DirArqRemessa).filePath(b.NomeArqRemessa);
    const QString base = QStringLiteral("cb") + b.AgoraOuRelogio().date().toString(QStringLiteral("ddMM"));
    for (int i = 1; i <= 99; ++i) {
        const QString nome =
            QDir(b.DirArqRemessa).filePath(base + QString::number(i).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".rem"));
        // The name is not reserved: until the file is written, a second call returns the same one.
        if (!QFileInfo::exists(nome))
            return nome;
    }
    // the day's 99 names are taken: refused rather than a 100th name the bank would not read
    throw TErroBoleto(s("Já existem 99 arquivos de remessa de hoje em: ") + b.DirArqRemessa);
}

TErroBoleto TZvBancoClass::NaoImplementada(const QString& sFuncao) const
{
    return TErroBoleto(s("Função %1 não implementada  para o banco %2").arg(sFuncao, Nome) + QStringLiteral("\r\n") +
                       s("Ajude no desenvolvimento do DADiZER. ") + QStringLiteral("\r\n") +
                       s("Acesse nosso Forum em: ") + QStringLiteral("https://www.zavor.com.br/forum"));
}

QString TZvBancoClass::ComDigitoGeral(const QString& s43) const
{
    return s43.left(4) + CalcularDigitoCodigoBarras(s43) + s43.mid(4);
}

QString TZvBancoClass::InicioCodigoBarras(const TZvTitulo& t) const
{
    const qint64 c = t.ValorDocumento.Centavos();
    const QString valor = QString::number(c).rightJustified(10, QLatin1Char('0'));
    // rightJustified pads but does not cut: 10,000,000,000 cents would make the code 45 digits
    // long, so 99,999,999.99 is the largest value that fits.
    if (valor.size() > 10)
        throw TErroBoleto(s("O valor do boleto não cabe no código de barras: ") + QString::number(t.ValorDocumento.Reais(), 'f', 2));
    return QString::number(Numero).rightJustified(3, QLatin1Char('0')) + QLatin1Char('9') +
           CalcularFatorVencimento(t.Vencimento) + valor;
}
