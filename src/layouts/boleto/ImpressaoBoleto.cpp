#include "layouts/boleto/ImpressaoBoleto.h"

#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace impressao_boleto {

bool terminaEmPasta(const QString& s) { return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')); }

QString semSeparadorFinal(QString s)
{
    while (s.size() > 1 && terminaEmPasta(s))
        s.chop(1);
    return s;
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

qint64 dias(const QDate& a, const QDate& b) { return std::llabs(a.daysTo(b)); }

// A rate in the general format of the program's locale (comma as the decimal separator).
QString geral(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 15); }

} // namespace impressao_boleto

// ---- the links ------------------------------------------------------------------------------

TZvMail::~TZvMail()
{
    for (TDUDuRozide* b : std::vector<TDUDuRozide*>(m_componentes))
        b->setMAIL(nullptr);
}

TDUDuRozideFCClass::~TDUDuRozideFCClass()
{
    if (m_boleto)
        m_boleto->setDUDuRozideFC(nullptr);
}

void TDUDuRozideFCClass::setDUDuRozide(TDUDuRozide* b)
{
    if (b)
        b->setDUDuRozideFC(this);
    else if (m_boleto)
        m_boleto->setDUDuRozideFC(nullptr);
}

void TDUDuRozide::setDUDuRozideFC(TDUDuRozideFCClass* fc)
{
    if (fc == m_fc)
        return;
    if (m_fc)
        m_fc->m_boleto = nullptr;
    m_fc = nullptr;
    if (fc) {
        if (fc->m_boleto)
            fc->m_boleto->m_fc = nullptr;
        fc->m_boleto = this;
    }
    m_fc = fc;
}

void TDUDuRozide::setMAIL(TZvMail* m)
{
    if (m == m_mail)
        return;
    if (m_mail) {
        auto& v = m_mail->m_componentes;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    m_mail = m;
    if (m)
        m->m_componentes.push_back(this);
}

// ---- the print component ----------------------------------------------------------------------

QString TDUDuRozideFCClass::PastaDoPrograma() { return QCoreApplication::applicationDirPath(); }

QString TDUDuRozideFCClass::DirLogo()
{
    if (m_dirLogo.isEmpty())
        m_dirLogo = QDir(PastaDoPrograma()).filePath(QStringLiteral("Logos"));
    return m_dirLogo;
}

void TDUDuRozideFCClass::setDirLogo(const QString& s) { m_dirLogo = impressao_boleto::semSeparadorFinal(s.trimmed()); }

QString TDUDuRozideFCClass::NomeArquivo() const
{
    const QString s = m_arquivo.trimmed();
    if (s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('\\')))
        return s;
    return PastaDoPrograma() + QLatin1Char('/') + s;
}

QString TDUDuRozideFCClass::ArquivoLogo()
{
    const int iBanco = m_boleto ? m_boleto->Banco.Numero() : 0;
    return DirLogo() + QLatin1Char('/') + QString::number(iBanco).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".bmp");
}

void TDUDuRozideFCClass::Imprimir()
{
    if (!m_boleto)
        throw TErroBoleto(s("Componente não está associado a DUDuRozide"));
    if (m_boleto->ListadeBoletos.Count() == 0)
        throw TErroBoleto(s("Lista de Boletos está vazia"));
}

void TDUDuRozideFCClass::gera(TDUDuRozideFCFiltro f)
{
    const TDUDuRozideFCFiltro filtro = Filtro;
    const bool bPreview = MostrarPreview, bSetup = MostrarSetup;
    const QString impressora = PrinterName;
    Filtro = f;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    const auto volta = [&] {
        Filtro = filtro;
        MostrarPreview = bPreview;
        MostrarSetup = bSetup;
        PrinterName = impressora;
    };
    try {
        Imprimir();
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TDUDuRozideFCClass::GerarPDF()
{
    const QString nome = NomeArquivo();
    if (nome.isEmpty())
        throw TErroBoleto(s("NomeArquivo não especificado"));
    if (impressao_boleto::terminaEmPasta(nome))
        m_arquivo = impressao_boleto::semSeparadorFinal(nome) + QStringLiteral("/boleto.pdf");
    gera(TDUDuRozideFCFiltro::fiPDF);
}

void TDUDuRozideFCClass::GerarHTML()
{
    if (NomeArquivo().isEmpty())
        throw TErroBoleto(s("NomeArquivo não especificado"));
    gera(TDUDuRozideFCFiltro::fiHTML);
}

void TDUDuRozideFCClass::CarregaLogo(QByteArray& imagem, int iBanco)
{
    if (OnObterLogo) {
        OnObterLogo(imagem, iBanco);
        return;
    }
    QFile f(ArquivoLogo());
    if (f.open(QIODevice::ReadOnly))
        imagem = f.readAll();
}

// ---- the component's operations ----------------------------------------------------------------

void TDUDuRozide::Imprimir()
{
    if (!m_fc)
        throw TErroBoleto(s("Nenhum componente \"DUDuRozideFC\" associado"));
    if (Banco.Numero() == 0)
        throw TErroBoleto(s("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    m_fc->Imprimir();
}

void TDUDuRozide::GerarPDF()
{
    if (!m_fc)
        throw TErroBoleto(s("Nenhum componente \"DUDuRozideFC\" associado"));
    ChecarDadosObrigatorios();
    m_fc->GerarPDF();
}

void TDUDuRozide::GerarHTML()
{
    if (!m_fc)
        throw TErroBoleto(s("Nenhum componente \"DUDuRozideFC\" associado"));
    ChecarDadosObrigatorios();
    m_fc->GerarHTML();
}

void TDUDuRozide::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem, bool EnviaPDF,
                              const QStringList* sCC, const QStringList* Anexos)
{
    if (!m_mail)
        throw TErroBoleto(s("Componente VAZuDevo não associado"));
    if (!m_fc)
        throw TErroBoleto(s("Nenhum componente \"DUDuRozideFC\" associado"));
    m_mail->Clear();
    for (const QString& e : ImpressaoBoleto::Enderecos(sPara))
        m_mail->AddAddress(e, QString());
    m_mail->setSubject(sAssunto);
    if (sMensagem) {
        m_mail->setBody(*sMensagem);
        m_mail->setAltBody(ImpressaoBoleto::SemMarcacao(*sMensagem));
    }
    m_mail->ClearAttachments();
    if (impressao_boleto::terminaEmPasta(m_fc->NomeArquivo()))
        m_fc->setNomeArquivo(TDUDuRozideFCClass::PastaDoPrograma() + (EnviaPDF ? QStringLiteral("/boleto.pdf")
                                                                               : QStringLiteral("/boleto.html")));
    if (EnviaPDF)
        GerarPDF();
    else
        GerarHTML();
    const QString arquivo = m_fc->NomeArquivo();
    m_mail->AddAttachment(arquivo, QFileInfo(arquivo).fileName());
    if (sCC)
        for (const QString& c : *sCC)
            m_mail->AddCC(c, QString());
    if (Anexos)
        for (const QString& a : *Anexos)
            m_mail->AddAttachment(a);
    m_mail->Send();
}

void TDUDuRozide::AdicionarMensagensPadroes(const TZvTitulo& t, QStringList& l) const
{
    using ImpressaoBoleto::Valor;
    if (!ImprimirMensagemPadrao)
        return;
    if (t.DataProtesto.isValid()) {
        const QString n = QString::number(impressao_boleto::dias(t.DataProtesto, t.Vencimento));
        l << (t.TipoDiasProtesto == TZvTipoDiasIntrucao::diUteis ? s("Protestar no ") + n + s(" dia útil após o vencimento")
                                                                 : s("Protestar em ") + n + s(" dias corridos após o vencimento"));
    }
    if (!t.ValorAbatimento.Zero())
        l << s("Conceder abatimento de ") + Valor(t.ValorAbatimento.Reais()) + s(" para pagamento ate ") +
                 impressao_boleto::data(t.DataAbatimento.isValid() ? t.DataAbatimento : t.Vencimento);
    if (!t.ValorDesconto.Zero())
        l << (t.DataDesconto.isValid()
                  ? s("Conceder desconto de ") + Valor(t.ValorDesconto.Reais()) + s(" para pagamento até ") + impressao_boleto::data(t.DataDesconto)
                  : s("Conceder desconto de ") + Valor(t.ValorDesconto.Reais()) + s(" por dia de antecipaçao"));
    // interest and fine run from the day after the due date when the interest date is that day
    const QDate aPartir = t.DataMoraJuros == t.Vencimento ? t.DataMoraJuros.addDays(1) : t.DataMoraJuros;
    if (!t.ValorMoraJuros.Zero()) {
        const QString taxa = t.CodigoMora() == QStringLiteral("2") ? impressao_boleto::geral(t.ValorMoraJuros.Reais()) + QLatin1Char('%')
                                                                  : Valor(t.ValorMoraJuros.Reais());
        l << (t.DataMoraJuros.isValid()
                  ? s("Cobrar juros de ") + taxa + s(" por dia de atraso para pagamento a partir de ") + impressao_boleto::data(aPartir)
                  : s("Cobrar juros de ") + taxa + s(" por dia de atraso"));
    }
    if (t.PercentualMulta != 0) {
        const double valor = t.ValorDocumento.Reais();
        const double multa = t.MultaValorFixo ? t.PercentualMulta
                                              : std::round(((t.PercentualMulta / 100 + 1) * valor - valor) * 10000) / 10000;
        l << (t.DataMoraJuros.isValid() ? s("Cobrar Multa de ") + Valor(multa) + s(" a partir ") + impressao_boleto::data(aPartir)
                                        : s("Cobrar Multa de ") + Valor(multa) + s(" após o vencimento."));
    }
    if (t.DataLimitePagto.isValid())
        l << s("Não Receber após ") + QString::number(impressao_boleto::dias(t.DataLimitePagto, t.Vencimento)) + s(" dias");
}

// ---- helpers ---------------------------------------------------------------------------------

QStringList ImpressaoBoleto::Enderecos(const QString& sPara)
{
    const QChar sep = sPara.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList r;
    qsizetype i = 0;
    const qsizetype n = sPara.size();
    while (i < n) {
        while (i < n && sPara.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        QString parte;
        if (sPara.at(i) == QLatin1Char('"')) {
            const qsizetype fim = sPara.indexOf(QLatin1Char('"'), i + 1);
            parte = sPara.mid(i + 1, fim < 0 ? -1 : fim - i - 1);
            i = fim < 0 ? n : fim + 1;
            while (i < n && sPara.at(i) != sep)
                ++i;
        } else {
            const qsizetype fim = sPara.indexOf(sep, i);
            parte = sPara.mid(i, fim < 0 ? -1 : fim - i);
            i = fim < 0 ? n : fim;
        }
        ++i; // the separator
        if (!parte.trimmed().isEmpty())
            r << parte.trimmed();
    }
    return r;
}

QStringList ImpressaoBoleto::SemMarcacao(const QStringList& linhas)
{
    // a tag may run over several lines
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return linhas.join(QLatin1Char('\n')).remove(tag).split(QLatin1Char('\n'));
}

QString ImpressaoBoleto::Valor(double reais)
{
    return s("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(reais, 'f', 2);
}
