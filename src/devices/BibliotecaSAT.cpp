#include "devices/BibliotecaSAT.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
QString respostaSAT(const char* r) { return r ? Codificacao::DeWindows1252(QByteArray(r)) : QString(); }

// World-writable without the sticky bit that keeps others from replacing its files.
bool graveavelPorTodosSAT(const QString& caminho, bool bPasta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    if (!(st.st_mode & S_IWOTH))
        return false;
    return !bPasta || !(st.st_mode & S_ISVTX);
}
} // namespace

TBibliotecaSAT::~TBibliotecaSAT() { Libera(); }

QString TBibliotecaSAT::Insegura(const QString& sCaminho)
{
    const QFileInfo fi(sCaminho);
    if (graveavelPorTodosSAT(fi.absoluteFilePath(), false))
        return s("A biblioteca do SAT pode ser alterada por qualquer usuário deste computador: ") + sCaminho;
    if (graveavelPorTodosSAT(fi.absolutePath(), true))
        return s("A pasta da biblioteca do SAT pode ser alterada por qualquer usuário deste computador: ")
               + fi.absolutePath();
    return {};
}

bool TBibliotecaSAT::Carrega(const QString& sCaminho)
{
    Libera();
    m_erro.clear();
    if (!QFileInfo(sCaminho).isFile()) {
        m_erro = s("Biblioteca do SAT não encontrada: ") + sCaminho;
        return false;
    }
    m_erro = Insegura(sCaminho);
    if (!m_erro.isEmpty())
        return false;
    m_h = ::dlopen(QFile::encodeName(sCaminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_h) {
        const char* e = ::dlerror();
        m_erro = e ? QString::fromLocal8Bit(e) : s("Biblioteca do SAT não carregada.");
        return false;
    }
    return true;
}

void TBibliotecaSAT::Libera()
{
    if (m_h)
        ::dlclose(m_h);
    m_h = nullptr;
}

void* TBibliotecaSAT::simbolo(const char* sFuncao) const { return m_h ? ::dlsym(m_h, sFuncao) : nullptr; }

bool TBibliotecaSAT::Tem(const char* sFuncao) const { return simbolo(sFuncao) != nullptr; }

QString TBibliotecaSAT::Chama(const char* sFuncao, int iSessao)
{
    using F = const char* (*)(int);
    return respostaSAT(reinterpret_cast<F>(simbolo(sFuncao))(iSessao));
}

QString TBibliotecaSAT::Chama(const char* sFuncao, int iSessao, const QString& a)
{
    using F = const char* (*)(int, const char*);
    const QByteArray pa = Codificacao::ParaWindows1252(a);
    return respostaSAT(reinterpret_cast<F>(simbolo(sFuncao))(iSessao, pa.constData()));
}

QString TBibliotecaSAT::Chama(const char* sFuncao, int iSessao, const QString& a, const QString& b)
{
    using F = const char* (*)(int, const char*, const char*);
    const QByteArray pa = Codificacao::ParaWindows1252(a), pb = Codificacao::ParaWindows1252(b);
    return respostaSAT(reinterpret_cast<F>(simbolo(sFuncao))(iSessao, pa.constData(), pb.constData()));
}

QString TBibliotecaSAT::Chama(const char* sFuncao, int iSessao, const QString& a, const QString& b, const QString& c)
{
    using F = const char* (*)(int, const char*, const char*, const char*);
    const QByteArray pa = Codificacao::ParaWindows1252(a), pb = Codificacao::ParaWindows1252(b),
                     pc = Codificacao::ParaWindows1252(c);
    return respostaSAT(reinterpret_cast<F>(simbolo(sFuncao))(iSessao, pa.constData(), pb.constData(), pc.constData()));
}

QString TBibliotecaSAT::ChamaNumeroSessao(int iSessao, const QString& sCodAtiv, int iSessaoConsultada)
{
    using F = const char* (*)(int, const char*, int);
    const QByteArray pa = Codificacao::ParaWindows1252(sCodAtiv);
    return respostaSAT(reinterpret_cast<F>(simbolo("ConsultarNumeroSessao"))(iSessao, pa.constData(), iSessaoConsultada));
}

QString TBibliotecaSAT::ChamaAtivar(int iSessao, int iSubComando, const QString& sCodAtiv, const QString& sCnpj, int iUF)
{
    using F = const char* (*)(int, int, const char*, const char*, int);
    const QByteArray pa = Codificacao::ParaWindows1252(sCodAtiv), pb = Codificacao::ParaWindows1252(sCnpj);
    return respostaSAT(reinterpret_cast<F>(simbolo("AtivarSAT"))(iSessao, iSubComando, pa.constData(), pb.constData(), iUF));
}
