#include "support/SimuladorSat.h"

#include "devices/BibliotecaSAT.h"
#include "core/Codificacao.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QFile>
#include <QSettings>

TSimuladorSat::TSimuladorSat() : m_antigo(qgetenv("QUELLOX_SATSIM_DIR"))
{
    qputenv("QUELLOX_SATSIM_DIR", QFile::encodeName(m_dir.path()));
    Chave(m_dir.path());
}

void TSimuladorSat::Chave(const QString& sPasta)
{
    // The fixtures' company certificate: the CF-e it signs name the issuer they are of.
    QDir().mkpath(sPasta);
    QFile pfx(QDir(sPasta).filePath(QStringLiteral("certificado.pfx"))), senha(QDir(sPasta).filePath(QStringLiteral("certificado.senha")));
    if (pfx.open(QIODevice::WriteOnly | QIODevice::Truncate))
        pfx.write(PkiFiscal().clienteEmpresaPfx);
    if (senha.open(QIODevice::WriteOnly | QIODevice::Truncate))
        senha.write(PkiFiscal().senha);
}

QString TSimuladorSat::Certificado() const { return m_dir.filePath(QStringLiteral("certificado.pfx")); }

TSimuladorSat::~TSimuladorSat()
{
    if (m_antigo.isEmpty())
        qunsetenv("QUELLOX_SATSIM_DIR");
    else
        qputenv("QUELLOX_SATSIM_DIR", m_antigo);
}

QString TSimuladorSat::Biblioteca() { return QStringLiteral(QUELLOX_SATSIM); }
QString TSimuladorSat::BibliotecaSemVenda() { return QStringLiteral(QUELLOX_SATSIM_INCOMPLETA); }

void TSimuladorSat::Cenario(const QStringList& linhas) const
{
    QFile f(m_dir.filePath(QStringLiteral("cenario.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
}

QString TSimuladorSat::Estado(const QString& chave) const
{
    QSettings e(m_dir.filePath(QStringLiteral("estado.ini")), QSettings::IniFormat);
    return e.value(chave).toString();
}

int TSimuladorSat::Chamadas(const QString& sFuncao) const
{
    QFile f(m_dir.filePath(QStringLiteral("log.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.mid(15).startsWith(sFuncao.toLatin1() + ' '))
            ++n;
    return n;
}

TGerenteSat::TGerenteSat()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("SOLICITACOES"));
    QDir(m_dir.path()).mkpath(QStringLiteral("RETORNOS"));
}

void TGerenteSat::Segundo()
{
    ++m_segundos;
    QDir pedidos(m_dir.filePath(QStringLiteral("SOLICITACOES")));
    if (bToma) {
        for (const QString& nome : pedidos.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
            QFile f(pedidos.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ultimoPedido = Codificacao::DeWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            f.close();
            f.remove();
            auto campo = [&](const QString& nomeCampo) {
                for (const QString& l : ultimoPedido)
                    if (l.startsWith(nomeCampo + QLatin1Char('=')))
                        return l.mid(nomeCampo.size() + 1);
                return QString();
            };
            const int sessao = campo(QStringLiteral("Sessao")).toInt();
            TBibliotecaSAT sat;
            sat.Carrega(TSimuladorSat::Biblioteca());
            if (campo(QStringLiteral("Tipo")) == QLatin1String("EMISSAO"))
                m_resposta = sat.Chama("EnviarDadosVenda", sessao, TSimuladorSat::CodigoAtivacao(),
                                       campo(QStringLiteral("DadosVenda")));
            else
                m_resposta = sat.Chama("CancelarUltimaVenda", sessao, TSimuladorSat::CodigoAtivacao(),
                                       campo(QStringLiteral("ChaveCFE")), campo(QStringLiteral("DadosCancelamento")));
            m_arquivoResposta = m_dir.filePath(QStringLiteral("RETORNOS/") + nome);
            m_tomadoEm = m_segundos;
            break;
        }
    }
    if (bResponde && m_tomadoEm >= 0 && m_segundos - m_tomadoEm >= iAtrasoResposta) {
        QFile f(m_arquivoResposta);
        if (f.open(QIODevice::WriteOnly))
            f.write(Codificacao::ParaWindows1252(m_resposta) + "\r\n");
        m_tomadoEm = -1;
    }
}
