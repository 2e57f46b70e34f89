#include "layouts/cnab/Bancos.h"

#include "core/Utf8.h"

#define F CNAB_CAMPO

QString Cnab::Banco3(const TContexto& c) { return QString::number(c.banco()).rightJustified(3, QLatin1Char('0')); }

QList<Cnab::TCampo> Cnab::InicioSegmento(QChar cSegmento, int iSequencia, const TFonte& movimento)
{
    return {
        {1, 3, QStringLiteral("Banco"), TFormato::N, [](const TContexto& c) { return QVariant(Banco3(c)); }},
        K(4, QStringLiteral("0001")),
        K(8, QStringLiteral("3")),
        {9, 5, QStringLiteral("Sequência no lote"), TFormato::N, [iSequencia](const TContexto&) { return QVariant(iSequencia); }},
        K(14, QString(cSegmento)),
        Brancos(15, 1),
        {16, 2, QStringLiteral("Código de movimento"), TFormato::N, movimento},
    };
}

QString Cnab::Cabe(const QString& v, int iTam, const QString& sCampo)
{
    if (v.size() > iTam)
        throw TErroBoleto(s("O valor \"%1\" não cabe no campo \"%2\" (%3 posições) da remessa.")
                              .arg(v, sCampo, QString::number(iTam)));
    return v;
}

QString Cnab::Especie400(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")}};
    return Cabe(h.value(e.trimmed(), e.trimmed()), 2, s("Espécie"));
}

QString Cnab::Pessoa400(TZvPessoa p, const QString& sOutras)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : sOutras;
}

QString Cnab::Instrucoes400(const TZvTitulo& t, const QString& sProtesto)
{
    if (t.DataProtesto.isValid() && t.Vencimento.isValid() && t.DataProtesto > t.Vencimento)
        return sProtesto;
    if (Movimento400(t.OcorrenciaOriginal) == QStringLiteral("31"))
        return QStringLiteral("9999");
    return t.Instrucao1.trimmed().rightJustified(2, QLatin1Char('0')) + t.Instrucao2.trimmed().rightJustified(2, QLatin1Char('0'));
}

const Cnab::TRegistro& Cnab::Trailer400()
{
    static const TRegistro r{QStringLiteral("trailer"), 400,
                             {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};
    return r;
}

void Cnab::Motivos400ComoHSBC(TZvTitulo& t, const QString& l, QString (*fTexto)(TZvTipoOcorrencia, int))
{
    const int iOcorrencia = l.mid(108, 2).trimmed().toInt();
    if (iOcorrencia == 19) {
        const QString a = l.mid(294, 1);
        t.MotivoRejeicaoComando << a;
        t.DescricaoMotivoRejeicaoComando << (a == QStringLiteral("A") ? s("A - Aceito") : s("D - Desprezado"));
        return;
    }
    static const QList<int> sempre = {2, 6, 9, 10, 15, 17};
    for (int i = 0; i < 5; ++i) {
        QString m = l.mid(318 + 2 * i, 2);
        if (m.trimmed().isEmpty())
            m = QStringLiteral("00");
        bool ok = false;
        const int iMotivo = m.trimmed().toInt(&ok);
        if (!ok)
            throw TErroBoleto(s("Motivo de rejeição \"%1\" do arquivo de retorno não é um número.").arg(m));
        if (i == 0 && !sempre.contains(iOcorrencia) && iMotivo == 0) {
            t.MotivoRejeicaoComando << QStringLiteral("00");
            t.DescricaoMotivoRejeicaoComando << s("Sem Motivo");
        } else if ((i == 0 && sempre.contains(iOcorrencia)) || iMotivo != 0) {
            t.MotivoRejeicaoComando << m;
            t.DescricaoMotivoRejeicaoComando << fTexto(t.OcorrenciaOriginal, iMotivo);
        }
    }
}

QList<Cnab::TRegistroRetorno> Cnab::Detalhe400ComoBradesco(const QList<TCampo>& proprios)
{
    QList<TCampo> d{K(1, QStringLiteral("1")),
                    F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                    F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia),
                    F(117, 10, "Número do documento", A, c.t().NumeroDocumento),
                    F(147, 6, "Vencimento", D6, c.t().Vencimento),
                    F(153, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
                    F(176, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                    F(189, 13, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas)),
                    F(215, 13, "Valor do IOF", N, Cents(c.t().ValorIOF)),
                    F(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                    F(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                    F(254, 13, "Valor recebido", N, Cents(c.t().ValorRecebido)),
                    F(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                    F(395, 6, "Sequência", N, c.iTitulo + 2)};
    d << proprios;
    return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400, d), 1, QStringLiteral("1"), true}};
}

Cnab::TCampo Cnab::Lido(int ini, int tam, const char* sNome)
{
    return {ini, tam, QString::fromUtf8(sNome), TFormato::A, [](const TContexto&) { return QVariant(); }};
}

QString Cnab::TipoInscricao(TZvPessoa p) { return p == TZvPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2"); }

QString Cnab::Cents(const TMoeda& m) { return QString::number(m.Centavos()); }

QString Cnab::Movimento400(TZvTipoOcorrencia o)
{
    using O = TZvTipoOcorrencia;
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("18");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("19");
    case O::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}

bool Cnab::Protesta(const TZvTitulo& t)
{
    return t.DataProtesto.isValid() && t.Vencimento.isValid() && t.DataProtesto > t.Vencimento;
}

void Cnab::DatasRetorno240(TDUDuRozide& b, const QStringList& linhas)
{
    const QString h = linhas.value(0);
    b.NumeroArquivo = h.mid(157, 6).toInt();
    b.DataArquivo = DataDoRetorno(h.mid(143, 8), TFormato::D8);
    b.DataCreditoLanc = DataDoRetorno(linhas.value(1).mid(199, 8), TFormato::D8);
}

QStringList Cnab::Maiusculas(QStringList l)
{
    for (QString& r : l)
        r = MaiusculasAscii(r);
    return l;
}

Cnab::TRegistro Cnab::Segmento3(QChar cSeg, const TContexto& c, const TFonte& movimento)
{
    const int seq = 3 * c.iTitulo + (cSeg == QLatin1Char('P') ? 1 : cSeg == QLatin1Char('Q') ? 2 : 3);
    return {QStringLiteral("segmento ") + cSeg, 240, InicioSegmento(cSeg, seq, movimento)};
}

Cnab::TRegistro Cnab::Segmento2(QChar cSeg)
{
    const int iNoTitulo = cSeg == QLatin1Char('P') ? 1 : 2;
    QList<TCampo> inicio = InicioSegmento(cSeg, 0, [](const TContexto&) { return QVariant(QStringLiteral("01")); });
    inicio[3].fonte = [iNoTitulo](const TContexto& c) { return QVariant(2 * c.iTitulo + iNoTitulo); };
    return {QStringLiteral("segmento ") + cSeg, 240, inicio};
}

QList<Cnab::TCampo> Cnab::Pagador240()
{
    return {F(18, 1, "Tipo de inscrição do pagador", N,
              c.t().Sacado.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")),
            F(19, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)),
            F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
            F(74, 40, "Endereço do pagador", A,
              c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento),
            F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro),
            F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
            F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade),
            F(152, 2, "UF do pagador", A, c.t().Sacado.UF)};
}
QList<Cnab::TRegistroRetorno> Cnab::Retorno240(const QList<TCampo>& nossoNumero, const QList<TCampo>& extrasT,
                                                const QList<TCampo>& extrasU)
{
    const auto inicio = [](QChar cSeg, int iDeslocamento) {
        return QList<TCampo>{
            {1, 3, QStringLiteral("Banco"), TFormato::N, [](const TContexto& c) { return QVariant(Banco3(c)); }},
            K(4, QStringLiteral("0001")), K(8, QStringLiteral("3")),
            {9, 5, QStringLiteral("Sequência no lote"), TFormato::N,
             [iDeslocamento](const TContexto& c) { return QVariant(2 * c.iTitulo + iDeslocamento); }},
            K(14, QString(cSeg)), Brancos(15, 1)};
    };
    QList<TCampo> t = inicio(QLatin1Char('T'), 1);
    t << F(16, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno) << nossoNumero
      << F(59, 15, "Número do documento", A, c.t().NumeroDocumento) << F(74, 8, "Vencimento", D8, c.t().Vencimento)
      << F(82, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << extrasT;
    QList<TCampo> u = inicio(QLatin1Char('U'), 2);
    u << Zeros(16, 2) << F(78, 15, "Valor pago", N, Cents(c.t().ValorPago))
      << F(138, 8, "Data de ocorrência", D8, c.t().DataOcorrencia) << F(146, 8, "Data de crédito", D8, c.t().DataCredito) << extrasU;
    return {{ComLacunas(QStringLiteral("segmento T"), 240, t), 14, QStringLiteral("T"), true},
            {ComLacunas(QStringLiteral("segmento U"), 240, u), 14, QStringLiteral("U"), false}};
}

QDate Cnab::Data2000(const QDate& d) { return d.isValid() && d >= QDate(2000, 1, 1) ? d : QDate(); }

qint64 Cnab::TotalCentavos(const TContexto& c)
{
    qint64 total = 0;
    for (int i = 0; i < c.boleto.ListadeBoletos.Count(); ++i)
        total += c.boleto.ListadeBoletos[i].ValorDocumento.Centavos();
    return total;
}

QList<Cnab::TRegistroRetorno> Cnab::Retorno400(const QString& sMarca, const QList<TCampo>& nossoNumero, int iCredito,
                                                TFormato fCredito, const QList<TCampo>& extras)
{
    QList<TCampo> d{K(1, sMarca),
                    F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                    F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia),
                    F(117, 10, "Número do documento", A, c.t().NumeroDocumento),
                    F(147, 6, "Vencimento", D6, c.t().Vencimento),
                    F(153, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
                    F(254, 13, "Valor pago", N, Cents(c.t().ValorPago)),
                    {iCredito, fCredito == TFormato::D6 ? 6 : 8, QStringLiteral("Data de crédito"), fCredito,
                     [](const TContexto& c) { return QVariant(c.t().DataCredito); }},
                    F(395, 6, "Sequência", N, c.iTitulo + 2)};
    d << nossoNumero << extras;
    return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400, d), 1, sMarca, true}};
}
#undef F
