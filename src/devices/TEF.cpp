#include "devices/TEF.h"

#include "devices/ImpressaoCaixa.h"
#include "devices/TerminalTef.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "platform/CliSiTef.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace {
const QString kInformacaoTef = s("Informação");
const QString kDocumentoTef = s("TRANSAÇÕES TEF");

QByteArray oitoBits(const QString& t)
{
    return Codificacao::ParaWindows1252(t);
}

QString deOitoBits(const QByteArray& b)
{
    return Codificacao::DeWindows1252(b);
}

// The start's error texts; for the loop every value not listed is an inner error.
QString textoErro(int r, bool bLoop)
{
    switch (r) {
    case -100: return s("Erro interno do módulo.");
    case -50: return s("Transação não segura.");
    case -43: return s("Falha no pinpad.");
    case -40: return s("Transação negada pelo SiTef.");
    case -6: return s("Operação cancelada pelo usuário.");
    case -5: return s("Sem comunicação com o SiTef.");
    case -4: return s("Falta de memória para rodar a função.");
    case -3: return s("Fornecido um código de função inválido.");
    case -2: return s("Operação cancelada pelo operador.");
    case -1: return s("Módulo não inicializado.");
    default: break;
    }
    if (r > 0 && !bLoop)
        return s("Negada pelo autorizador.");
    return s("Erros detectados internamente pela rotina.");
}

QString causaConfiguracao(int r)
{
    switch (r) {
    case 1: return s("Endereço IP inválido ou não resolvido");
    case 2: return s("Código da loja inválido");
    case 3: return s("Código de terminal inválido");
    case 6: return s("Erro na inicialização do Tcp/Ip");
    case 7: return s("Falta de memória");
    case 8: return s("Não encontrou a CliSiTef ou ela está com problemas");
    case 9: return s("Configuração de servidores SiTef foi excedida.");
    case 10: return s("Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita)");
    case 11: return s("Dados inválidos passados pela automação.");
    case 12: return s("Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha)");
    case 13: return s("Caminho DLL inválido (o caminho completo das bibliotecas está muito grande).");
    default: return QString();
    }
}

// The step's text: up to the first zero, without trailing blanks and control characters.
QByteArray textoDoPasso(const QByteArray& buffer)
{
    QByteArray t(buffer.constData(), static_cast<qsizetype>(::strnlen(buffer.constData(), static_cast<size_t>(buffer.size()))));
    while (!t.isEmpty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.chop(1);
    return t;
}

// One copy of a slip on a roll: the lines as the gateway laid them out, six blank lines, the cut.
void viaNaBobina(TDMPrincipal& p, TPrintGNRDialog& imp, const QString& sTexto, int iColunas)
{
    p.ImprimeTEF(sTexto, iColunas, imp, 1);
    ImpressaoCaixa::LinhasEmBranco(imp, 6);
    imp.Guilhotina();
}

// One copy on a thermal printer: wrapped at 48 columns, carriage returns out, a line feed added.
QString viaTermica(const QString& sTexto)
{
    QStringList linhas;
    for (const QString& l : QString(sTexto).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        for (QString q : l.isEmpty() ? QStringList{QString()} : Texto::QuebraTexto(l, 48)) {
            // The blank a line broke at stays off the printed line.
            while (q.endsWith(QLatin1Char(' ')))
                q.chop(1);
            linhas << q;
        }
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void imprimeVias(TDMPrincipal& p, const QStringList& vias)
{
    TRotinasRecibo r;
    // The slip has no report layout: with TINTA nothing prints.
    r.texto = [&](TPrintGNRDialog& imp, int iColunas) {
        for (const QString& v : vias)
            viaNaBobina(p, imp, v, iColunas);
    };
    r.blocos48 = [&] {
        QStringList b;
        for (const QString& v : vias)
            b << viaTermica(v);
        return b;
    };
    r.blocosDaruma = [&] {
        QStringList b;
        for (const QString& v : vias)
            b << v + QLatin1Char('\n') << QStringLiteral("\n\n\n<gui></gui>");
        return b;
    };
    // Printing never stops the payment: a copy lost can be printed again from "Reimprime".
    try {
        ImpressaoCaixa::Imprime(p, kDocumentoTef, QString(), r, true);
    } catch (...) {
    }
}
} // namespace

TFrmTEF::TFrmTEF(TDMPrincipal& principal) : m_p(principal) {}

TFrmTEF::~TFrmTEF() = default;

// ---- configuration ------------------------------------------------------------------------------

bool TFrmTEF::ConfiguracoesOk()
{
    IMensagens& msg = m_p.Mensagens();
    auto falha = [&](const char* texto) {
        msg.Informacao(s(texto), kAviso);
        return false;
    };
    QString sPorta;
    bool bMult = false, bTrace = false;
    try {
        QSqlDatabase db = m_p.DBAUTO();
        QSqlQuery cfg = Sql::Consulta(db, QStringLiteral("SELECT CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF, CM_TRACE_TEF FROM TAB_CFG_TEF "
                                                         "ORDER BY CM_COD_CFG_TEF"));
        if (!cfg.next())
            return falha("Necessário configurar o TEF antes de utilizá-lo.");
        const QString sLoja = cfg.value(0).toString();
        const QString sIp = cfg.value(1).toString();
        bMult = cfg.value(2).toString() == QLatin1String("S");
        bTrace = cfg.value(3).toString() == QLatin1String("S");
        if (sLoja.trimmed().size() < 8)
            return falha("Problemas na configuração do TEF. O número da loja deve possuir 8 caracteres.");
        if (sIp.trimmed().isEmpty())
            return falha("Problemas na configuração do TEF. O IP do TEF deve ser informado.");
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_BND_TEF WHERE CM_COD_CARD IS NULL OR CM_COD_CARD <= 0"))
                .toInt() > 0)
            return falha("Existem cartões TEF sem um correspondente selecionado no sistema ZAVOR. Necessário selecionar um "
                         "cartão correspondente para cada cartão TEF antes de utilizá-lo.");
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_TERM_TEF")).toInt() == 0)
            return falha("Necessário cadastrar e vincular um terminal TEF a esse computador antes de utilizar o TEF.");
        const TerminalTef::TTerminal t = TerminalTef::DestePC(db);
        if (!t.Valido())
            return falha("Nenhum terminal TEF está vinculado a esse computador. Necessário vincular um terminal a esse "
                         "computador antes de utilizar o TEF.");
        sIpSiTef = oitoBits(sIp);
        sCodEmpresa = oitoBits(sLoja);
        sNumTerminal = oitoBits(t.sIdTerm);
        sPorta = TerminalTef::PortaBiblioteca(t.sPortaPinPad);
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível ler a configuração do TEF: ") + QString::fromStdString(e.what()), s("ERRO"));
        return false;
    }
    // The library's trace can hold card data: only when the shop switched it on.
    QString sParam = QStringLiteral("[");
    if (bTrace)
        sParam += QStringLiteral("HabilitaTrace=1;");
    sParam += QStringLiteral("PortaPinPad=") + sPorta;
    if (bMult)
        sParam += QStringLiteral(";MultiplosCupons=1");
    sParam += QLatin1Char(']');
    sParamentros = oitoBits(sParam);
    if (!ConfiguraSiTef()) {
        msg.Informacao(s("Não foi possível comunicar-se com o SiTef. Verifique as configurações e tente novamente."), kAviso);
        return false;
    }
    return true;
}

bool TFrmTEF::ConfiguraSiTef()
{
    IMensagens& msg = m_p.Mensagens();
    msg.MsgTEF(m_p, s("Configurando SiTEF"), QString());
    iResultado = CliSiTef::ConfiguraIntSiTefInterativoEx(sIpSiTef, sCodEmpresa, sNumTerminal, 0, sParamentros);
    msg.FimMsgTEF();
    if (iResultado == 0)
        return true;
    QString t = s("Falha na configuração do SiTef");
    if (const QString causa = causaConfiguracao(iResultado); !causa.isEmpty())
        t += QLatin1Char('\r') + causa;
    msg.Informacao(t, kInformacaoTef);
    return false;
}

// ---- starts -------------------------------------------------------------------------------------

bool TFrmTEF::IniciaTEF(int iFuncao, const QByteArray& sValor, const QByteArray& sCupomFiscal, const QByteArray& sDataFiscal,
                        const QByteArray& sHorarioFiscal, const QByteArray& sOperador, const QByteArray&, int iCodCli,
                        int iCodCxa, int iCodDiaCxa)
{
    IMensagens& msg = m_p.Mensagens();
    bAdm = false;
    sQtdParcelas = QStringLiteral("1");
    iNumParcelas = 1;
    bDebito = iFuncao == CliSiTef::kFuncaoDebito;
    bCredito = !bDebito;
    dValorTEF = TCentavos::DeReais(QString::fromLatin1(sValor).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    iCodTef = -1;

    iResultado = CliSiTef::IniciaFuncaoSiTefInterativo(iFuncao, sValor, sCupomFiscal, sDataFiscal, sHorarioFiscal, sOperador, {});
    if (iResultado != CliSiTef::kContinua) {
        msg.Informacao(textoErro(iResultado, false), kInformacaoTef);
        return false;
    }
    // The row keeps what the payment pays, so that its count and a recovery at the next start
    // stay with that origin: an order's coupon number can equal an unrelated invoice's key.
    const int iCupom = QString::fromLatin1(sCupomFiscal).trimmed().toInt();
    const bool bFatura = sOrigem == QLatin1String("FATURA");
    const int iOrigem = iCodOrigem >= 0 ? iCodOrigem : iCupom;
    try {
        const int iNum = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT COUNT(*) FROM TAB_TEF WHERE CM_ORIGEM = ? AND CM_COD_ORIGEM = ?"),
                                       {sOrigem, iOrigem})
                             .toInt() +
                         1;
        QString erro;
        iCodTef = m_p.InsereIncrementa(
            QStringLiteral("TAB_TEF"), QStringLiteral("CM_COD_TEF"),
            QStringLiteral("INSERT INTO TAB_TEF (CM_COD_TEF, CM_NUM_TERM, CM_NUM_CUPOM, CM_DATA, CM_HORA, CM_VALOR, CM_TIPO, "
                           "CM_STA_TUS, CM_NUM_TEF, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CXA, CM_NUM_PARC, "
                           "CM_DAT_PARC, CM_ORIGEM, CM_COD_ORIGEM) VALUES (:CHAVE, :TERM, :CUPOM, :DATA, :HORA, :VALOR, :TIPO, "
                           "'PD', :NUM, :FATURA, :CLI, :CXA, :DIA, 1, :PARC, :ORIGEM, :CODORIGEM)"),
            {{QStringLiteral("TERM"), deOitoBits(sNumTerminal)},
             {QStringLiteral("CUPOM"), deOitoBits(sCupomFiscal)},
             {QStringLiteral("DATA"), deOitoBits(sDataFiscal)},
             {QStringLiteral("HORA"), deOitoBits(sHorarioFiscal)},
             {QStringLiteral("VALOR"), dValorTEF.ParaColuna()},
             {QStringLiteral("TIPO"), QString::number(iFuncao)},
             {QStringLiteral("NUM"), iNum},
             {QStringLiteral("FATURA"), bFatura ? iOrigem : -1},
             {QStringLiteral("CLI"), iCodCli},
             {QStringLiteral("CXA"), iCodCxa},
             {QStringLiteral("DIA"), iCodDiaCxa},
             {QStringLiteral("PARC"), m_p.DataServidor().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';')},
             {QStringLiteral("ORIGEM"), sOrigem},
             {QStringLiteral("CODORIGEM"), iOrigem}},
            &erro);
        if (iCodTef < 0)
            throw TErroBanco(erro);
    } catch (const TErroBanco& e) {
        // A payment with no row could be authorised and never be found again: undone now.
        CliSiTef::FinalizaTransacaoSiTefInterativo(0, sCupomFiscal, sDataFiscal, sHorarioFiscal);
        iCodTef = -1;
        msg.Erro(s("Não foi possível registrar a transação TEF; ela foi desfeita: ") + QString::fromStdString(e.what()), s("ERRO"));
        return false;
    }
    return true;
}

bool TFrmTEF::Administrativo()
{
    bAdm = true;
    dValorTEF = TCentavos();
    sDataTEF = m_p.DataServidor().toString(QStringLiteral("yyyyMMdd"));
    sHoraTEF = m_p.HoraServidor().time().toString(QStringLiteral("hhmmss"));
    iResultado = CliSiTef::IniciaFuncaoSiTefInterativo(CliSiTef::kFuncaoAdministrativa, "0", "0", oitoBits(sDataTEF),
                                                       oitoBits(sHoraTEF), oitoBits(m_p.sLogado), {});
    if (iResultado == CliSiTef::kContinua)
        return true;
    m_p.Mensagens().Informacao(textoErro(iResultado, false), kInformacaoTef);
    return false;
}

// ---- the terminal's dialogue --------------------------------------------------------------------

namespace {
// Writes columns of the running payment's row at once, so that the last known state survives a
// stop. The gateway's texts come cut to their columns: a text too long would lose the state
// written with it.
void registra(TDMPrincipal& p, int iCodTef, const QList<QPair<QString, QVariant>>& colunas)
{
    if (iCodTef < 0 || colunas.isEmpty())
        return;
    QStringList sets;
    QVariantList valores;
    for (const auto& c : colunas) {
        sets << c.first + QStringLiteral(" = ?");
        valores << c.second;
    }
    valores << iCodTef;
    try {
        Sql::Consulta(p.DBAUTO(), QStringLiteral("UPDATE TAB_TEF SET ") + sets.join(QStringLiteral(", ")) +
                                      QStringLiteral(" WHERE CM_COD_TEF = ?"),
                      valores);
    } catch (const TErroBanco&) {
        // The terminal goes on; what it tells is kept in the driver for the booking.
    }
}

// The instalment count typed: without accents, letters and punctuation.
QString numeroDeParcelas(const QString& sQtd)
{
    QString t = Texto::LimpaString(Texto::RemoveAcento(sQtd));
    t.remove(QRegularExpression(QStringLiteral("[A-Za-z]")));
    return t.trimmed();
}
} // namespace

bool TFrmTEF::ContinuaTEF()
{
    IMensagens& msg = m_p.Mensagens();
    sDataHoratransacao.clear();
    sDataParcelas.clear();
    sValorParcelas.clear();
    sRedeAutorizadora.clear();
    sBandeira.clear();
    sQtdParcelas.clear();
    sNumAtorizacao.clear();
    bEsc = false;
    int iComando = 0, iTipoCampo = 0;
    short iTamMin = 0, iTamMax = 0;
    QByteArray buffer(CliSiTef::kTamanhoBuffer, '\0');
    const int iRegistro = bAdm ? -1 : iCodTef;

    QString sOperador = s("Transação TEF"), sCliente, sTituloMenu;
    msg.MsgTEF(m_p, sOperador, sCliente);
    // The flag is 0 for every step; -1 tells the terminal that the operator gave up (Esc, or a
    // question left without an answer).
    int iContinua = 0;
    int r = CliSiTef::ContinuaFuncaoSiTefInterativo(iComando, iTipoCampo, iTamMin, iTamMax, buffer.data(),
                                                    CliSiTef::kTamanhoBuffer, iContinua);
    while (r == CliSiTef::kContinua) {
        msg.MsgTEF(m_p, sOperador, sCliente);
        const QString sTexto = deOitoBits(textoDoPasso(buffer));
        buffer.fill('\0');
        QByteArray resposta;
        iContinua = 0;
        switch (iComando) {
        case 0:
        case 1: sOperador = sTexto; break;
        case 2: sCliente = sTexto; break;
        case 3: sOperador = sCliente = sTexto; break;
        case 4: sTituloMenu = sTexto; break;
        case 11: sOperador.clear(); break;
        case 12: sCliente.clear(); break;
        case 13: sOperador.clear(); sCliente.clear(); break;
        case 14: sTituloMenu.clear(); break;
        case 20: resposta = msg.Pergunta(sTexto, kPergunta) ? "0" : "1"; break;
        case 21: {
            const QString op = msg.PerguntaTEF(m_p, sTituloMenu, sTexto);
            if (op.isEmpty())
                iContinua = -1;
            sOpcao = oitoBits(op);
            resposta = sOpcao;
            break;
        }
        case 22: msg.Aviso(sTexto, kAviso); break;
        case 23:
            if (msg.EscTEF())
                bEsc = true;
            if (bEsc)
                iContinua = -1;
            break;
        case 30:
        case 34: {
            QString t;
            if (!msg.InformeTEF(sTexto, iTamMin, iTamMax, t)) {
                iContinua = -1;
                break;
            }
            if (sTexto.contains(QStringLiteral("parcela")))
                sQtdParcelas = t;
            resposta = oitoBits(t);
            break;
        }
        default: break;
        }
        if ((iComando >= 0 && iComando <= 3) || (iComando >= 11 && iComando <= 13))
            msg.MsgTEF(m_p, sOperador, sCliente);

        switch (iTipoCampo) {
        case 105: sDataHoratransacao = sTexto; break;
        case 121:
            sPrimeiraVia = sTexto;
            registra(m_p, iRegistro, {{QStringLiteral("CM_PRI_VIA"), sTexto}, {QStringLiteral("CM_STA_TUS"), QStringLiteral("AT")}});
            Imprime(sTexto);
            break;
        case 122:
            sSegundaVia = sTexto;
            registra(m_p, iRegistro, {{QStringLiteral("CM_SEG_VIA"), sTexto}, {QStringLiteral("CM_STA_TUS"), QStringLiteral("AT")}});
            Imprime(sTexto);
            break;
        case 131:
            sRedeAutorizadora = sTexto;
            registra(m_p, iRegistro, {{QStringLiteral("CM_REDE_AUT"), sTexto.left(10)}});
            break;
        case 132:
            sBandeira = sTexto;
            registra(m_p, iRegistro, {{QStringLiteral("CM_BAND"), sTexto.left(10)}});
            break;
        case 133:
            sNumAtorizacao = sTexto;
            registra(m_p, iRegistro, {{QStringLiteral("CM_NUM_APR"), sTexto.left(20)}, {QStringLiteral("CM_STA_TUS"), QStringLiteral("AT")}});
            break;
        case 140:
        case 141:
            sDataParcelas += sTexto + QLatin1Char(';');
            registra(m_p, iRegistro, {{QStringLiteral("CM_DAT_PARC"), sDataParcelas.left(400)}});
            break;
        case 142:
            sValorParcelas += sTexto + QLatin1Char(';');
            registra(m_p, iRegistro, {{QStringLiteral("CM_VAL_PARC"), sValorParcelas.left(400)}});
            break;
        case 505: {
            const QString n = numeroDeParcelas(sQtdParcelas);
            if (!n.isEmpty()) {
                bool ok = false;
                iNumParcelas = n.toInt(&ok);
                if (!ok || iNumParcelas < 1) {
                    iNumParcelas = 1;
                    sQtdParcelas = QStringLiteral("1");
                }
            }
            CalcParcelas(iNumParcelas, dValorTEF);
            registra(m_p, iRegistro, {{QStringLiteral("CM_NUM_PARC"), iNumParcelas}});
            break;
        }
        default: break;
        }
        // The answer never runs past the buffer.
        std::memcpy(buffer.data(), resposta.constData(),
                    static_cast<size_t>(std::min<qsizetype>(resposta.size(), CliSiTef::kTamanhoBuffer - 1)));
        r = CliSiTef::ContinuaFuncaoSiTefInterativo(iComando, iTipoCampo, iTamMin, iTamMax, buffer.data(),
                                                    CliSiTef::kTamanhoBuffer, iContinua);
    }
    msg.FimMsgTEF();
    if (r == 0)
        return true;
    // A payment whose dialogue failed is undone at once, so no later start confirms and books
    // what the operator was told did not happen.
    if (iRegistro >= 0) {
        try {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT CM_NUM_CUPOM, CM_DATA, CM_HORA FROM TAB_TEF WHERE CM_COD_TEF = ?"),
                                        {iRegistro});
            if (q.next()) {
                CliSiTef::FinalizaTransacaoSiTefInterativo(0, oitoBits(q.value(0).toString()), oitoBits(q.value(1).toString()),
                                                           oitoBits(q.value(2).toString()));
                registra(m_p, iRegistro, {{QStringLiteral("CM_STA_TUS"), QStringLiteral("CN")}});
            }
        } catch (const TErroBanco&) {
            // The row stays as it was, for the recovery at the next start.
        }
    }
    msg.Informacao(s("Transação não efetuada") + QLatin1Char('\r') + textoErro(r, true), kInformacaoTef);
    return false;
}

// ---- receipts and confirmation ------------------------------------------------------------------

bool TFrmTEF::CupomImpresso()
{
    for (;;) {
        const QString op = m_p.Mensagens().PerguntaTEF(m_p, s("O cupom TEF foi impresso corretamente?"), s("1:Sim;2:Não;3:Reimprime"));
        sOpcao = oitoBits(op);
        if (op == QLatin1String("3")) {
            ReImprime();
            continue;
        }
        // No answer is no confirmation: the payment is undone.
        return op == QLatin1String("1");
    }
}

bool TFrmTEF::CancelamentoImpresso()
{
    for (;;) {
        const QString op = m_p.Mensagens().PerguntaTEF(m_p, s("O cupom TEF foi impresso corretamente?"), s("1:Sim;3:Reimprime"));
        sOpcao = oitoBits(op);
        if (op != QLatin1String("3"))
            return true;
        ReImprime();
    }
}

bool TFrmTEF::FinalizaTEF(const QByteArray& sNumCupom, const QByteArray& sData, const QByteArray& sHora, bool bConfirma)
{
    CliSiTef::FinalizaTransacaoSiTefInterativo(bConfirma ? 1 : 0, sNumCupom, sData, sHora);
    if (!bAdm)
        registra(m_p, iCodTef, {{QStringLiteral("CM_STA_TUS"), bConfirma ? QStringLiteral("OK") : QStringLiteral("CN")}});
    return true;
}

int TFrmTEF::StatusPinPad()
{
    return CliSiTef::VerificaPresencaPinPad();
}

void TFrmTEF::Imprime(const QString& sTexto)
{
    imprimeVias(m_p, {sTexto});
}

void TFrmTEF::ReImprime()
{
    imprimeVias(m_p, {sPrimeiraVia, sSegundaVia});
}
