#pragma once
// Stored NF-e XMLs read back on several threads. A month's books read thousands of documents, and
// the reading (text work of the NF-e reader over a document of its own) is what a run waits on,
// not the database. The database stays on the caller's thread: the caller fetches the texts,
// this reads them, and the caller goes on in the order given, so the books come out the same
// byte for byte whatever the number of threads.
#include "books/LeituraSped.h"
#include "dfe/nfe/NFe.h"

#include <QByteArray>
#include <QList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace LeituraSped {

// How many documents are read between two progress reports of a book.
inline constexpr qsizetype kLoteLeitura = 200;

// converte(doc) runs on a worker thread for each text that reads, and must touch nothing that
// another thread writes; the result is empty for a text that does not read. An exception of
// converte is raised again here, after every thread has stopped.
template <class T, class F>
std::vector<std::optional<T>> LeXmlsEmParalelo(const QList<QByteArray>& xmls, const F& converte)
{
    std::vector<std::optional<T>> r(static_cast<std::size_t>(xmls.size()));
    std::atomic<qsizetype> proximo{0};
    std::exception_ptr falha;
    std::mutex mFalha;
    const auto trabalha = [&] {
        for (qsizetype i = proximo.fetch_add(1); i < xmls.size(); i = proximo.fetch_add(1)) {
            try {
                TNFe doc;
                if (LeXml(xmls.at(i), doc))
                    r[static_cast<std::size_t>(i)].emplace(converte(doc));
            } catch (...) {
                const std::lock_guard<std::mutex> g(mFalha);
                if (!falha)
                    falha = std::current_exception();
                proximo.store(xmls.size());
            }
        }
    };
    // A few threads are enough: beyond them the documents' memory, not the processors, limits.
    const qsizetype n = std::min<qsizetype>(std::clamp(QThread::idealThreadCount(), 1, 6), (xmls.size() + 7) / 8);
    std::vector<std::thread> ts;
    for (qsizetype k = 1; k < n; ++k)
        ts.emplace_back(trabalha);
    trabalha();
    for (std::thread& t : ts)
        t.join();
    if (falha)
        std::rethrow_exception(falha);
    return r;
}

} // namespace LeituraSped
